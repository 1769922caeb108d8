#include "src/picture_header.h"

#include <cstdlib>
#include <cstring>

#include "src/byte_order.h"
#include "src/image_size.h"

namespace Fennisk {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// BMP: the 14-byte file header, then the information header, whose first
// word is its own size. The old 12-byte header has 16-bit sides and no
// compression field.
constexpr std::uint32_t kBmpCoreHeaderSize = 12;
constexpr std::uint32_t kBmpInfoHeaderSize = 40;
constexpr std::uint32_t kBmpV3HeaderSize = 56;  // the first header with an alpha mask
constexpr std::uint32_t kBmpRgb = 0;
constexpr std::uint32_t kBmpBitFields = 3;
constexpr std::uint32_t kBmpAlphaBitFields = 6;
// The alpha mask: inside a header of 56 bytes or more, or after the red,
// green and blue masks that follow a 40-byte header; both at this offset.
constexpr std::size_t kBmpAlphaMaskOffset = 14 + 52;

// TGA image types.
constexpr unsigned kTgaColourMapped = 1;
constexpr unsigned kTgaGreyscale = 3;
constexpr unsigned kTgaRunLength = 8;  // added to a raw type
// A run-length packet: one count byte, then at least one pixel, for at most
// 128 pixels.
constexpr std::int64_t kTgaPixelsPerPacket = 128;

// The least number of bytes the file must hold for its pixels; 0 when the
// pixels are compressed (or in a layout the decoder will refuse anyway).
std::int64_t BmpPixelBytes(const unsigned char* data, std::int64_t width, std::int64_t height) {
    const std::uint32_t header_size = Le32(data + 14);
    const std::uint32_t bits = header_size == kBmpCoreHeaderSize ? Le16(data + 24) : Le16(data + 28);
    const std::uint32_t compression = header_size == kBmpCoreHeaderSize ? kBmpRgb : Le32(data + 30);
    if (compression != kBmpRgb && compression != kBmpBitFields && compression != kBmpAlphaBitFields) return 0;
    if (bits == 0 || bits > 32 || width == 0 || height == 0) return 0;
    // Rows are padded to whole 32-bit words; the last row's padding may be
    // missing.
    const std::int64_t row_bits = width * bits;
    const std::int64_t stride = (row_bits + 31) / 32 * 4;
    return stride * (height - 1) + (row_bits + 7) / 8;
}

std::int64_t TgaPixelBytes(const unsigned char* data, std::int64_t width, std::int64_t height) {
    const unsigned type = data[2];
    const std::int64_t bytes_per_pixel = (data[16] + 7) / 8;
    const unsigned raw_type = type & ~kTgaRunLength;
    if (raw_type < kTgaColourMapped || raw_type > kTgaGreyscale || bytes_per_pixel == 0) return 0;
    const std::int64_t pixels = width * height;
    if (type & kTgaRunLength)
        return (pixels + kTgaPixelsPerPacket - 1) / kTgaPixelsPerPacket * (1 + bytes_per_pixel);
    return pixels * bytes_per_pixel;
}

}  // namespace

PictureFormat RecognisePicture(const unsigned char* data, std::size_t size) {
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') return PictureFormat::Bmp;
    if (size >= 8 && std::memcmp(data, kPngSignature, 8) == 0) return PictureFormat::Png;
    if (size >= 4 && std::memcmp(data, "DDS ", 4) == 0) return PictureFormat::Dds;
    return PictureFormat::Tga;
}

PictureHeader InspectPictureHeader(const unsigned char* data, std::size_t size) {
    PictureHeader header{RecognisePicture(data, size), HeaderVerdict::TooShort, 0, 0};
    std::int64_t header_bytes = 0;
    std::int64_t pixel_bytes = 0;
    switch (header.format) {
    case PictureFormat::Bmp: {
        if (size < 18) return header;
        const bool core = Le32(data + 14) == kBmpCoreHeaderSize;
        header_bytes = core ? 26 : 34;  // up to the bit count, or the compression
        if (static_cast<std::int64_t>(size) < header_bytes) return header;
        if (core) {
            header.width = Le16(data + 18);
            header.height = Le16(data + 20);
        } else {
            // A negative height marks rows stored top-down.
            header.width = std::llabs(static_cast<std::int32_t>(Le32(data + 18)));
            header.height = std::llabs(static_cast<std::int32_t>(Le32(data + 22)));
        }
        break;
    }
    case PictureFormat::Png:
        header_bytes = 24;
        if (size < 24) return header;
        header.width = Be32(data + 16);
        header.height = Be32(data + 20);
        break;
    case PictureFormat::Dds:
        header_bytes = 20;
        if (size < 20) return header;
        header.width = Le32(data + 16);
        header.height = Le32(data + 12);
        break;
    case PictureFormat::Tga:
        header_bytes = 18;
        if (size < 18) return header;
        header.width = Le16(data + 12);
        header.height = Le16(data + 14);
        break;
    }
    if (header.width > kMaxImageSide || header.height > kMaxImageSide ||
        header.width * header.height > kMaxDecodedPixels) {
        header.verdict = HeaderVerdict::TooLarge;
        return header;
    }
    if (header.format == PictureFormat::Bmp) pixel_bytes = BmpPixelBytes(data, header.width, header.height);
    if (header.format == PictureFormat::Tga) pixel_bytes = TgaPixelBytes(data, header.width, header.height);
    const std::int64_t least = header.format == PictureFormat::Tga ? header_bytes + pixel_bytes : pixel_bytes;
    header.verdict =
        least > static_cast<std::int64_t>(size) ? HeaderVerdict::MoreThanTheData : HeaderVerdict::Accepted;
    return header;
}

bool BmpCarriesAlpha(const unsigned char* data, std::size_t size) {
    if (RecognisePicture(data, size) != PictureFormat::Bmp || size < kBmpAlphaMaskOffset + 4) return false;
    const std::uint32_t header_size = Le32(data + 14);
    if (header_size < kBmpInfoHeaderSize) return false;
    const std::uint32_t bits = Le16(data + 28);
    const std::uint32_t compression = Le32(data + 30);
    if (bits != 16 && bits != 32) return false;
    const bool mask_present = (compression == kBmpBitFields && header_size >= kBmpV3HeaderSize) ||
                              compression == kBmpAlphaBitFields;
    return mask_present && Le32(data + kBmpAlphaMaskOffset) != 0;
}

}  // namespace Fennisk
