#include "src/image_size.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include <lorquin/ascii_case.h>

#include "src/byte_order.h"

namespace Fennisk {

namespace {

// The size of BMP's old information header, whose sides are 16 bits.
constexpr std::uint32_t kBmpCoreHeaderSize = 12;

}  // namespace

std::string_view ImageExtension(std::string_view name) {
    if (name.empty()) return name;
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return name.substr(1);
    return name.substr(dot + 1);
}

ImageSizeResult ReadImageSize(std::string_view extension, const unsigned char* data, std::size_t size,
                              int& width, int& height) {
    std::int64_t w = 0;
    std::int64_t h = 0;
    if (Lorquin::EqualsFolded(extension, "BMP")) {
        if (size < 26) return ImageSizeResult::TooShort;
        if (Le32(data + 14) == kBmpCoreHeaderSize) {
            w = Le16(data + 18);
            h = Le16(data + 20);
        } else {
            w = static_cast<std::int32_t>(Le32(data + 18));
            // A negative height marks rows stored top-down; the picture is as tall.
            h = std::llabs(static_cast<std::int32_t>(Le32(data + 22)));
        }
    } else if (Lorquin::EqualsFolded(extension, "PNG")) {
        if (size < 24) return ImageSizeResult::TooShort;
        w = Be32(data + 16);
        h = Be32(data + 20);
    } else if (Lorquin::EqualsFolded(extension, "DDS")) {
        if (size < 20) return ImageSizeResult::TooShort;
        w = Le32(data + 16);
        h = Le32(data + 12);
    } else if (Lorquin::EqualsFolded(extension, "TGA")) {
        if (size < 16) return ImageSizeResult::TooShort;
        w = Le16(data + 12);
        h = Le16(data + 14);
    } else {
        return ImageSizeResult::UnsupportedExtension;
    }
    if (w > kMaxImageSide || h > kMaxImageSide || w < -kMaxImageSide || std::llabs(w) * h > kMaxDecodedPixels)
        return ImageSizeResult::TooLarge;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return ImageSizeResult::Ok;
}

int NextPowerOfTwoF(int n) {
    float f = 2.0f;
    while (!(static_cast<float>(n) <= f)) f = f + f;
    return static_cast<int>(f);
}

unsigned NextPowerOfTwo(unsigned n) {
    unsigned p = 2;
    while (p < n && p < 0x80000000u) p *= 2;
    return p;
}

TextureFit FitTextureSize(int width, int height) {
    TextureFit fit{};
    fit.resample = std::max(width, height) > kMaxTextureSide;
    fit.tex_width = NextPowerOfTwoF(width);
    fit.tex_height = NextPowerOfTwoF(height);
    if (fit.resample) {
        fit.tex_width = std::min(fit.tex_width, kMaxTextureSide);
        fit.tex_height = std::min(fit.tex_height, kMaxTextureSide);
    }
    fit.draw_width = std::min(width, fit.tex_width);
    fit.draw_height = std::min(height, fit.tex_height);
    return fit;
}

}  // namespace Fennisk
