#pragma once

// Picture files for the tests of code that loads pictures by name: a 24-bit
// BMP written byte by byte, so that a test sets every pixel itself.

#include <cstdint>
#include <string>

namespace Fennisk::Testing {

// A 24-bit bottom-up BMP of width x height pixels, pixel (x, y) being
// `pixel(x, y)` as 0xRRGGBB.
template <class PixelFunction> std::string MakeBmpFrom(int width, int height, PixelFunction pixel) {
    const int row_size = (width * 3 + 3) & ~3;
    const std::uint32_t data_size = static_cast<std::uint32_t>(row_size * height);
    std::string bmp(54 + data_size, '\0');
    auto put32 = [&bmp](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto put16 = [&bmp](std::size_t at, std::uint16_t v) {
        bmp[at] = static_cast<char>(v & 0xFF);
        bmp[at + 1] = static_cast<char>(v >> 8);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, static_cast<std::uint32_t>(bmp.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    put16(26, 1);
    put16(28, 24);
    put32(34, data_size);
    for (int y = 0; y < height; ++y) {
        const std::size_t row = 54 + static_cast<std::size_t>(height - 1 - y) * row_size;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t rgb = pixel(x, y);
            bmp[row + x * 3 + 0] = static_cast<char>(rgb & 0xFF);
            bmp[row + x * 3 + 1] = static_cast<char>((rgb >> 8) & 0xFF);
            bmp[row + x * 3 + 2] = static_cast<char>((rgb >> 16) & 0xFF);
        }
    }
    return bmp;
}

// The same, every pixel `rgb`.
inline std::string MakeBmp(int width, int height, std::uint32_t rgb) {
    return MakeBmpFrom(width, height, [rgb](int, int) { return rgb; });
}

}  // namespace Fennisk::Testing
