#include "src/picture_header.h"

#include <cstdlib>
#include <cstring>

#include <lorquin/ascii_case.h>

#include "src/byte_order.h"
#include "src/image_size.h"

namespace Fennisk {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// BMP: the 14-byte file header, then the information header, whose first
// word is its own size. The old 12-byte header has 16-bit sides and no
// compression field.
constexpr std::size_t kBmpFileHeaderSize = 14;
constexpr std::uint32_t kBmpCoreHeaderSize = 12;
constexpr std::uint32_t kBmpInfoHeaderSize = 40;
constexpr std::uint32_t kBmpV3HeaderSize = 56;  // the first header with an alpha mask
constexpr std::size_t kBmpCoreLength = 26;      // up to the old header's bit count
constexpr std::size_t kBmpInfoLength = 34;      // up to the compression
constexpr std::uint32_t kBmpRgb = 0;
constexpr std::uint32_t kBmpBitFields = 3;
constexpr std::uint32_t kBmpAlphaBitFields = 6;
constexpr std::size_t kBmpCompressionOffset = 30;
constexpr std::size_t kBmpColoursUsedOffset = 46;
// The alpha mask: inside a header of 56 bytes or more, or after the red,
// green and blue masks that follow a 40-byte header; both at this offset.
constexpr std::size_t kBmpAlphaMaskOffset = kBmpFileHeaderSize + 52;

constexpr std::size_t kPngLength = 24;  // the signature and the IHDR sizes
constexpr std::size_t kPngWidthOffset = 16;
constexpr std::size_t kPngHeightOffset = 20;

// DDS: the magic "DDS ", then the 124-byte surface description (all 32-bit
// words) with its pixel format inside; the pixels follow.
constexpr std::size_t kDdsLength = 128;
constexpr std::size_t kDdsHeightOffset = 12;
constexpr std::size_t kDdsWidthOffset = 16;
constexpr std::size_t kDdsPixelFlagsOffset = 80;
constexpr std::size_t kDdsFourCcOffset = 84;
constexpr std::size_t kDdsBitCountOffset = 88;
constexpr std::size_t kDdsRedMaskOffset = 92;
constexpr std::size_t kDdsGreenMaskOffset = 96;
constexpr std::size_t kDdsBlueMaskOffset = 100;
constexpr std::size_t kDdsAlphaMaskOffset = 104;

// TGA: an 18-byte header; image types, and the descriptor's bit for rows
// stored right to left.
constexpr std::size_t kTgaLength = 18;
constexpr std::size_t kTgaImageTypeOffset = 2;
constexpr std::size_t kTgaWidthOffset = 12;
constexpr std::size_t kTgaHeightOffset = 14;
constexpr std::size_t kTgaBitsOffset = 16;
constexpr std::size_t kTgaDescriptorOffset = 17;
constexpr unsigned kTgaColourMapped = 1;
constexpr unsigned kTgaGreyscale = 3;
constexpr unsigned kTgaRunLength = 8;  // added to a raw type
constexpr unsigned char kTgaRightToLeft = 0x10;
// A run-length packet: one count byte, then at least one pixel, for at most
// 128 pixels.
constexpr std::int64_t kTgaPixelsPerPacket = 128;

bool ReadBmp(const unsigned char* data, std::size_t size, PictureHeader& header) {
    if (size < kBmpFileHeaderSize + 4) return false;
    const std::uint32_t header_size = Le32(data + 14);
    if (header_size == kBmpCoreHeaderSize) {
        if (size < kBmpCoreLength) return false;
        header.width = Le16(data + 18);
        header.height = Le16(data + 20);
        header.bits_per_pixel = Le16(data + 24);
    } else {
        if (size < kBmpInfoLength) return false;
        const auto height = static_cast<std::int32_t>(Le32(data + 22));
        header.width = std::llabs(static_cast<std::int32_t>(Le32(data + 18)));
        header.height = std::llabs(height);
        header.top_down = height < 0;
        header.bits_per_pixel = Le16(data + 28);
        header.bmp_compression = Le32(data + kBmpCompressionOffset);
    }
    header.pixel_offset = Le32(data + 10);
    header.palette_offset = kBmpFileHeaderSize + std::uint64_t{header_size};
    if (header_size < kBmpInfoHeaderSize) return true;
    const std::uint32_t compression = header.bmp_compression;
    if (size >= kBmpFileHeaderSize + kBmpInfoHeaderSize)
        header.palette_entries = Le32(data + kBmpColoursUsedOffset);
    // Otherwise the fourth byte of a 32-bit pixel is unused and every pixel
    // opaque.
    const bool mask_present = (compression == kBmpBitFields && header_size >= kBmpV3HeaderSize) ||
                              compression == kBmpAlphaBitFields;
    header.bmp_alpha = (header.bits_per_pixel == 16 || header.bits_per_pixel == 32) && mask_present &&
                       size >= kBmpAlphaMaskOffset + 4 && Le32(data + kBmpAlphaMaskOffset) != 0;
    return true;
}

bool ReadPng(const unsigned char* data, std::size_t size, PictureHeader& header) {
    if (size < kPngLength) return false;
    header.width = Be32(data + kPngWidthOffset);
    header.height = Be32(data + kPngHeightOffset);
    return true;
}

bool ReadDds(const unsigned char* data, std::size_t size, PictureHeader& header) {
    if (size < kDdsLength) return false;
    header.width = Le32(data + kDdsWidthOffset);
    header.height = Le32(data + kDdsHeightOffset);
    header.pixel_offset = kDdsLength;
    DdsPixelFormat& pixels = header.dds;
    pixels.flags = Le32(data + kDdsPixelFlagsOffset);
    pixels.four_cc = Le32(data + kDdsFourCcOffset);
    pixels.bit_count = Le32(data + kDdsBitCountOffset);
    pixels.red_mask = Le32(data + kDdsRedMaskOffset);
    pixels.green_mask = Le32(data + kDdsGreenMaskOffset);
    pixels.blue_mask = Le32(data + kDdsBlueMaskOffset);
    pixels.alpha_mask = Le32(data + kDdsAlphaMaskOffset);
    return true;
}

bool ReadTga(const unsigned char* data, std::size_t size, PictureHeader& header) {
    if (size < kTgaLength) return false;
    header.tga_image_type = data[kTgaImageTypeOffset];
    header.width = Le16(data + kTgaWidthOffset);
    header.height = Le16(data + kTgaHeightOffset);
    header.bits_per_pixel = data[kTgaBitsOffset];
    header.right_to_left = (data[kTgaDescriptorOffset] & kTgaRightToLeft) != 0;
    return true;
}

// The least number of bytes the file must hold for its pixels; 0 when the
// pixels are compressed (or in a layout the decoder will refuse anyway).
std::int64_t BmpPixelBytes(const PictureHeader& header) {
    const std::uint32_t compression = header.bmp_compression;
    if (compression != kBmpRgb && compression != kBmpBitFields && compression != kBmpAlphaBitFields) return 0;
    if (header.bits_per_pixel == 0 || header.bits_per_pixel > 32 || header.width == 0 || header.height == 0)
        return 0;
    // Rows are padded to whole 32-bit words; the last row's padding may be
    // missing.
    const std::int64_t row_bits = header.width * header.bits_per_pixel;
    const std::int64_t stride = (row_bits + 31) / 32 * 4;
    return stride * (header.height - 1) + (row_bits + 7) / 8;
}

std::int64_t TgaPixelBytes(const PictureHeader& header) {
    const unsigned type = header.tga_image_type;
    const std::int64_t bytes_per_pixel = (header.bits_per_pixel + 7) / 8;
    const unsigned raw_type = type & ~kTgaRunLength;
    if (raw_type < kTgaColourMapped || raw_type > kTgaGreyscale || bytes_per_pixel == 0) return 0;
    const std::int64_t pixels = header.width * header.height;
    if (type & kTgaRunLength)
        return (pixels + kTgaPixelsPerPacket - 1) / kTgaPixelsPerPacket * (1 + bytes_per_pixel);
    return pixels * bytes_per_pixel;
}

// The least number of bytes the whole file must hold.
std::int64_t LeastBytes(const PictureHeader& header) {
    switch (header.format) {
    case PictureFormat::Bmp: return BmpPixelBytes(header);
    case PictureFormat::Tga: return static_cast<std::int64_t>(kTgaLength) + TgaPixelBytes(header);
    case PictureFormat::Png:
    case PictureFormat::Dds: break;
    }
    return 0;
}

}  // namespace

std::string_view ImageExtension(std::string_view name) {
    if (name.empty()) return name;
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return name.substr(1);
    return name.substr(dot + 1);
}

PictureFormat RecognisePicture(const unsigned char* data, std::size_t size) {
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') return PictureFormat::Bmp;
    if (size >= 8 && std::memcmp(data, kPngSignature, 8) == 0) return PictureFormat::Png;
    if (size >= 4 && std::memcmp(data, "DDS ", 4) == 0) return PictureFormat::Dds;
    return PictureFormat::Tga;
}

PictureHeader ReadPictureHeader(std::string_view extension, const unsigned char* data, std::size_t size) {
    PictureHeader header;
    bool complete = false;
    if (Lorquin::EqualsFolded(extension, "BMP")) {
        header.format = PictureFormat::Bmp;
        complete = ReadBmp(data, size, header);
    } else if (Lorquin::EqualsFolded(extension, "PNG")) {
        header.format = PictureFormat::Png;
        complete = ReadPng(data, size, header);
    } else if (Lorquin::EqualsFolded(extension, "DDS")) {
        header.format = PictureFormat::Dds;
        complete = ReadDds(data, size, header);
    } else if (Lorquin::EqualsFolded(extension, "TGA")) {
        header.format = PictureFormat::Tga;
        complete = ReadTga(data, size, header);
    } else {
        header.verdict = HeaderVerdict::UnsupportedExtension;
        return header;
    }
    if (!complete) {
        // Nothing of a header cut short is taken.
        PictureHeader short_header;
        short_header.format = header.format;
        short_header.verdict = HeaderVerdict::TooShort;
        return short_header;
    }
    header.content_matches = RecognisePicture(data, size) == header.format;
    if (header.width > kMaxImageSide || header.height > kMaxImageSide ||
        header.width * header.height > kMaxDecodedPixels)
        header.verdict = HeaderVerdict::TooLarge;
    else if (!header.content_matches)
        header.verdict = HeaderVerdict::OtherContent;
    else if (LeastBytes(header) > static_cast<std::int64_t>(size))
        header.verdict = HeaderVerdict::MoreThanTheData;
    else
        header.verdict = HeaderVerdict::Accepted;
    return header;
}

}  // namespace Fennisk
