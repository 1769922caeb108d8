#pragma once

// Small image files written by the tests themselves, as bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace Fennisk::Testing {

// width x height ARGB pixels, top row first.
struct Picture {
    int width;
    int height;
    std::vector<std::uint32_t> argb;
};

// BMP written by SDL: 8-bit with a palette (the picture's distinct colours,
// alpha ignored), 24-bit, or 32-bit with alpha.
std::string SdlBmp(const Picture& picture, int bits_per_pixel);
// A 24-bit BMP stored top-down (negative height in its header).
std::string TopDownBmp(const Picture& picture);
// A 32-bit BMP written by hand, the fourth byte of each pixel the picture's
// alpha. `header_size` 40, 108 or 124; `compression` 0 (none) or 3 (bit
// fields: red, green and blue masks after a 40-byte header, or inside a
// larger one together with `alpha_mask`).
std::string Bmp32(const Picture& picture, int header_size, std::uint32_t compression,
                  std::uint32_t alpha_mask);
// A 24-bit BMP with the old 12-byte information header (16-bit sides).
std::string CoreHeaderBmp(const Picture& picture);
// Headers alone, without pixels: a 54-byte BMP, an 18-byte TGA (type 2, or
// 10 run-length) and a PNG signature with its IHDR chunk.
std::string BmpHeaderOnly(int width, int height, int bits_per_pixel, std::uint32_t compression);
std::string TgaHeaderOnly(int width, int height, int bits_per_pixel, bool run_length);
std::string PngHeaderOnly(std::uint32_t width, std::uint32_t height);
// PNG written by SDL_image, 32-bit with alpha.
std::string SdlPng(const Picture& picture);
// A palette PNG whose palette carries alpha (tRNS), written by hand.
std::string PalettePng(const Picture& picture);
// TGA, 24- or 32-bit, uncompressed or run-length encoded, stored top-down.
std::string Tga(const Picture& picture, int bits_per_pixel, bool run_length);
// The same, stored right to left (the descriptor's bit 4): it shows `picture`.
std::string RightToLeftTga(const Picture& picture, int bits_per_pixel, bool run_length);
// One row of palette indices as a 1-, 4- or 8-bit BMP whose palette holds
// only the given colours (RGB), so that larger indices point past it.
std::string ShortPaletteBmp(int bits_per_pixel, const std::vector<int>& indices,
                            const std::vector<std::uint32_t>& palette);
// DDS with one 4 x 4 DXT1 block: colour0 and colour1 (R5G6B5) and 16 2-bit
// indices, pixel 0 in the lowest bits.
std::string Dxt1Dds(std::uint16_t colour0, std::uint16_t colour1, std::uint32_t indices);
// DDS with one 4 x 4 DXT5 block: alpha0, alpha1 and 16 3-bit alpha indices,
// then a colour block as above.
std::string Dxt5Dds(std::uint8_t alpha0, std::uint8_t alpha1, std::uint64_t alpha_indices,
                    std::uint16_t colour0, std::uint16_t colour1, std::uint32_t indices);
// Uncompressed DDS described by bit count and channel masks.
std::string MaskedDds(const Picture& picture, int bits_per_pixel, std::uint32_t red_mask,
                      std::uint32_t green_mask, std::uint32_t blue_mask, std::uint32_t alpha_mask);

}  // namespace Fennisk::Testing
