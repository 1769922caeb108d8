#pragma once

// A picture file's header, read once on its way to a texture: the format its
// name gives, the sizes the texture is made for, and what the decoder needs
// to know beyond them. The decoders size their buffers from these claims, so
// a tiny file claiming a huge picture is refused before any buffer is
// allocated.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Fennisk {

// The extension: the text after the last '.' of the name, the first
// character never examined; with no '.' after the first character, the name
// without its first character.
std::string_view ImageExtension(std::string_view name);

enum class PictureFormat { Bmp, Png, Dds, Tga };

// The format that the content's signature shows: "BM" BMP, the PNG
// signature, "DDS " DDS, anything else TGA (which has no signature).
PictureFormat RecognisePicture(const unsigned char* data, std::size_t size);

enum class HeaderVerdict {
    Accepted,
    UnsupportedExtension,  // not BMP, PNG, DDS or TGA (ASCII case ignored)
    TooShort,              // the data ends inside the header
    TooLarge,              // more than kMaxDecodedPixels in all (or a side above kMaxImageSide)
    OtherContent,          // the content's signature is another format's
    MoreThanTheData,       // uncompressed pixels that the data is too short to hold
};

// DDS: the pixel-format fields of the surface description, which tell how
// the pixels are stored (blocks named by a four-character code, or channels
// picked out by masks).
struct DdsPixelFormat {
    std::uint32_t flags = 0;
    std::uint32_t four_cc = 0;
    std::uint32_t bit_count = 0;
    std::uint32_t red_mask = 0;
    std::uint32_t green_mask = 0;
    std::uint32_t blue_mask = 0;
    std::uint32_t alpha_mask = 0;
};

struct PictureHeader {
    PictureFormat format = PictureFormat::Bmp;  // by the extension
    HeaderVerdict verdict = HeaderVerdict::TooShort;
    std::int64_t width = 0;  // as claimed, without sign
    std::int64_t height = 0;
    // What the decoder needs beyond the sizes; 0 or false where the format
    // has no such field.
    unsigned bits_per_pixel = 0;        // BMP and TGA
    bool top_down = false;              // BMP: rows stored top first (a negative height)
    bool bmp_alpha = false;             // BMP: the fourth byte of a pixel is alpha
    std::uint32_t bmp_compression = 0;  // BMP: 0 (none) also for the old header, which has no such field
    unsigned tga_image_type = 0;        // TGA: colour-mapped, true-colour or greyscale, raw or run-length
    bool right_to_left = false;         // TGA: rows stored right to left
    std::uint32_t palette_entries = 0;  // BMP: colours its palette holds; 0 means all the bits index
    std::uint64_t palette_offset = 0;   // BMP: where the palette starts
    std::uint32_t pixel_offset = 0;     // BMP and DDS: where the pixels start
    DdsPixelFormat dds;                 // DDS
    // Whether the content's signature is the extension's format; a picture
    // refused for its sizes is named for this first, as its sizes are then
    // read from the wrong places.
    bool content_matches = true;
};

// The format comes from the extension and the sizes from that format's fixed
// header fields (little-endian, PNG big-endian). A BMP's width and height are
// taken without their sign: a negative height marks rows stored top-down, and
// the picture is as tall. The verdicts come in this order: the extension, the
// header's length, the sizes against the cap (the sizes are read then), the
// content's signature, the pixels against the data. A file is too short
// when it ends inside the fixed header its decoder reads: 34 bytes for a BMP
// (up to the compression word; 26 with the old 12-byte header), 24 for a
// PNG, 128 for a DDS (the magic and the whole surface description), 18 for a
// TGA. Compressed pixels (PNG, run-length TGA and BMP, DXT blocks) are
// bounded by the cap alone; uncompressed ones must also fit in the data. Only a lower bound of what the
// data must hold is required, so no picture that the decoders could read is
// refused.
PictureHeader ReadPictureHeader(std::string_view extension, const unsigned char* data, std::size_t size);

}  // namespace Fennisk
