/*
 * Decodes the top-level image of a DDS file into ARGB pixels, using the pixel offset, size and
 * pixel format already read from the file's header. ReadDds checks the header's verdict and
 * bounds, then dispatches on the pixel format. DXT four-character codes go to ReadBlocks, which
 * lets squish decompress the 4x4 blocks. Layouts described by masks go to ReadMasked, which
 * unpacks every pixel channel by channel through Extract. Every refusal passes through Refuse,
 * which fills `why` only when it was given and returns no image.
 */
#include "platform/image/dds_reader.h"

#include <squish.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace Fennisk {

namespace {

std::optional<DecodedImage> Refuse(std::string* why, std::string reason) {
    if (why != nullptr) *why = std::move(reason);
    return std::nullopt;
}

// Shows a four-character code in an error message in file order, lowest byte first. Printable
// ASCII is kept and any other byte becomes \xHH; a zero byte, for example, shows as \x00.
std::string FourCcText(std::uint32_t four_cc) {
    std::string text;
    for (int i = 0; i < 4; ++i) {
        const unsigned char c = static_cast<unsigned char>(four_cc >> (8 * i));
        if (c >= 0x20 && c < 0x7F) {
            text += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            text += escaped;
        }
    }
    return text;
}

// Pixel format flags.
constexpr std::uint32_t kHasAlphaChannel = 0x1;
constexpr std::uint32_t kAlphaOnly = 0x2;
constexpr std::uint32_t kFourCc = 0x4;
constexpr std::uint32_t kRgb = 0x40;
constexpr std::uint32_t kLuminance = 0x20000;

// Packs the first character into the lowest byte, the same order FourCcText unpacks it in.
constexpr std::uint32_t FourCc(const char (&code)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[3])) << 24;
}

std::optional<DecodedImage> ReadBlocks(const unsigned char* blocks, std::size_t available, int width,
                                       int height, int squish_flags, std::size_t block_bytes,
                                       std::string* why) {
    // Blocks at the right or bottom edge count whole even when partly used. A 5 x 3 picture is 2 x
    // 1 blocks, which is 16 bytes for DXT1 at 8 bytes a block.
    const std::size_t blocks_wide = (static_cast<std::size_t>(width) + 3) / 4;
    const std::size_t blocks_high = (static_cast<std::size_t>(height) + 3) / 4;
    if (blocks_wide * blocks_high * block_bytes > available)
        return Refuse(why, "the compressed pixels end early (" + std::to_string(available) + " of " +
                               std::to_string(blocks_wide * blocks_high * block_bytes) + " bytes)");
    // Decompressed as R, G, B, A bytes into the image's own pixels, then
    // turned into ARGB in place: one full-size copy only.
    DecodedImage image{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    // Every 32-bit pixel first receives its four RGBA bytes from squish. Pixel i reads only its
    // own four bytes before rewriting that same word, so the conversion in place never reads a
    // pixel that was already converted.
    auto* rgba = reinterpret_cast<unsigned char*>(image.argb.data());
    squish::DecompressImage(rgba, width, height, blocks, squish_flags);
    for (std::size_t i = 0; i < image.argb.size(); ++i) {
        const unsigned char* p = &rgba[i * 4];
        // Alpha moves to the top byte, followed by red, green and blue. Bytes R 0x10, G 0x20, B
        // 0x30, A 0xFF become 0xFF102030.
        image.argb[i] = static_cast<std::uint32_t>(p[3]) << 24 | static_cast<std::uint32_t>(p[0]) << 16 |
                        static_cast<std::uint32_t>(p[1]) << 8 | p[2];
    }
    return image;
}

// One channel from its mask, widened to 8 bits.
std::uint32_t Extract(std::uint32_t pixel, std::uint32_t mask) {
    // A channel with no mask reads as 0.
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const std::uint32_t max = mask >> shift;
    const std::uint32_t value = (pixel & mask) >> shift;
    // The channel's bits are shifted down and rescaled from 0..max to 0..255, rounded to nearest.
    // For mask 0xF800 with value 16, max is 31 and (16*255+15)/31 = 132. The 64-bit product keeps
    // a full 32-bit mask from overflowing.
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(value) * 255 + max / 2) / max);
}

std::optional<DecodedImage> ReadMasked(const unsigned char* pixels, std::size_t available, int width,
                                       int height, const DdsPixelFormat& format, std::string* why) {
    const std::uint32_t flags = format.flags;
    const std::uint32_t bit_count = format.bit_count;
    // Only whole-byte pixel sizes are accepted, so every pixel starts on a byte boundary.
    if (bit_count != 8 && bit_count != 16 && bit_count != 24 && bit_count != 32)
        return Refuse(why, "a DDS pixel format of " + std::to_string(bit_count) + " bits is not supported");
    const std::size_t bytes_per_pixel = bit_count / 8;
    // Rows are taken as tightly packed, width times bytes per pixel, with no padding between them.
    const std::size_t pitch = static_cast<std::size_t>(width) * bytes_per_pixel;
    if (pitch * static_cast<std::size_t>(height) > available)
        return Refuse(why, "the pixels end early (" + std::to_string(available) + " of " +
                               std::to_string(pitch * static_cast<std::size_t>(height)) + " bytes)");
    // Alpha is read only when a flag declares it and a mask locates it; otherwise every pixel is
    // opaque.
    const bool has_alpha = (flags & (kHasAlphaChannel | kAlphaOnly)) != 0 && format.alpha_mask != 0;
    DecodedImage image{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = pixels + pitch * static_cast<std::size_t>(y);
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = 0;
            // Copying bytes_per_pixel bytes into a zeroed word reads the pixel little-endian on a
            // little-endian host; the upper bytes stay zero for 8-, 16- and 24-bit pixels.
            std::memcpy(&pixel, row + bytes_per_pixel * static_cast<std::size_t>(x), bytes_per_pixel);
            std::uint32_t r = 0, g = 0, b = 0;
            // Luminance wins over RGB and copies the red-mask channel into all three colours. An
            // alpha-only layout sets neither, so its colour stays black.
            if (flags & kLuminance) {
                r = g = b = Extract(pixel, format.red_mask);
            } else if (flags & kRgb) {
                r = Extract(pixel, format.red_mask);
                g = Extract(pixel, format.green_mask);
                b = Extract(pixel, format.blue_mask);
            }
            const std::uint32_t a = has_alpha ? Extract(pixel, format.alpha_mask) : 255u;
            image.argb[static_cast<std::size_t>(y) * width + x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    return image;
}

}  // namespace

std::optional<DecodedImage> ReadDds(const PictureHeader& header, const unsigned char* data, std::size_t size,
                                    std::string* why) {
    if (header.format != PictureFormat::Dds || header.verdict != HeaderVerdict::Accepted)
        return Refuse(why, "the header was refused");
    // A pixel offset past the end of the data is refused before the pointer and the remaining size
    // are worked out from it.
    if (size < header.pixel_offset) return Refuse(why, "the data ends before its pixels");
    if (header.width == 0 || header.height == 0) return Refuse(why, "the picture has no pixels");
    const DdsPixelFormat& format = header.dds;
    const unsigned char* body = data + header.pixel_offset;
    const std::size_t available = size - header.pixel_offset;
    const int w = static_cast<int>(header.width);
    const int h = static_cast<int>(header.height);

    // A four-character code takes precedence over any channel masks the format also declares.
    if (format.flags & kFourCc) {
        const std::uint32_t four_cc = format.four_cc;
        // DXT1 blocks are 8 bytes; the DXT3 and DXT5 families use 16, since each block also
        // carries 64 bits of alpha.
        if (four_cc == FourCc("DXT1")) return ReadBlocks(body, available, w, h, squish::kDxt1, 8, why);
        if (four_cc == FourCc("DXT2") || four_cc == FourCc("DXT3"))
            return ReadBlocks(body, available, w, h, squish::kDxt3, 16, why);
        if (four_cc == FourCc("DXT4") || four_cc == FourCc("DXT5"))
            return ReadBlocks(body, available, w, h, squish::kDxt5, 16, why);
        return Refuse(why, "the DDS compression " + FourCcText(four_cc) + " is not supported");
    }
    // Any one of the RGB, luminance or alpha-only flags sends the pixels to the mask reader.
    if (format.flags & (kRgb | kLuminance | kAlphaOnly))
        return ReadMasked(body, available, w, h, format, why);
    return Refuse(why, "the DDS pixel format has neither compression nor channel masks");
}

}  // namespace Fennisk
