#pragma once

// What a picture file's header claims, read before anything is decoded: the
// decoders size their buffers from these claims, so a tiny file claiming a
// huge picture must be refused before any buffer is allocated.

#include <cstddef>
#include <cstdint>

namespace Fennisk {

// The format from the content: "BM" BMP, the PNG signature, "DDS " DDS,
// anything else TGA (which has no signature).
enum class PictureFormat { Bmp, Png, Dds, Tga };
PictureFormat RecognisePicture(const unsigned char* data, std::size_t size);

enum class HeaderVerdict {
    Accepted,
    TooShort,         // the data ends inside the header
    TooLarge,         // more than kMaxDecodedPixels in all (or a side above kMaxImageSide)
    MoreThanTheData,  // uncompressed pixels that the data is too short to hold
};

struct PictureHeader {
    PictureFormat format;
    HeaderVerdict verdict;
    std::int64_t width;  // as claimed, without sign
    std::int64_t height;
};

// Compressed pixels (PNG, run-length TGA and BMP, DXT blocks) are bounded by
// the sides and the decoded-area cap; uncompressed ones must also fit in the
// data. Only a lower bound of what the data must hold is required, so no
// picture that the decoders could read is refused.
PictureHeader InspectPictureHeader(const unsigned char* data, std::size_t size);

// Whether a BMP's fourth byte is alpha: only with bit-field compression and
// a non-zero alpha mask in the header. Otherwise that byte of a 32-bit pixel
// is unused and every pixel is opaque.
bool BmpCarriesAlpha(const unsigned char* data, std::size_t size);

}  // namespace Fennisk
