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
// PNG written by SDL_image, 32-bit with alpha.
std::string SdlPng(const Picture& picture);
// A palette PNG whose palette carries alpha (tRNS), written by hand.
std::string PalettePng(const Picture& picture);
// TGA, 24- or 32-bit, uncompressed or run-length encoded, stored top-down.
std::string Tga(const Picture& picture, int bits_per_pixel, bool run_length);
// DDS with one 4 x 4 DXT1 block: colour0 and colour1 (R5G6B5) and 16 2-bit
// indices, pixel 0 in the lowest bits.
std::string Dxt1Dds(std::uint16_t colour0, std::uint16_t colour1, std::uint32_t indices);
// DDS with one 4 x 4 DXT5 block: alpha0, alpha1 and 16 3-bit alpha indices,
// then a colour block as above.
std::string Dxt5Dds(std::uint8_t alpha0, std::uint8_t alpha1, std::uint64_t alpha_indices,
                    std::uint16_t colour0, std::uint16_t colour1, std::uint32_t indices);
// Uncompressed DDS described by bit count and channel masks.
std::string MaskedDds(const Picture& picture, int bits_per_pixel, std::uint32_t red_mask, std::uint32_t green_mask,
                      std::uint32_t blue_mask, std::uint32_t alpha_mask);

}  // namespace Fennisk::Testing
