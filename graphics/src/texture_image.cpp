/*
 * Builds a texture's pixels from a decoded image of 32-bit pixels, either copied into the top-left
 * corner or bilinearly resampled over the whole texture; colour-keyed pixels can be cleared first.
 */
#include "src/texture_image.h"

#include <algorithm>
#include <cmath>

namespace Fennisk {

namespace {

std::uint32_t Channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFFu; }

// Rounds to the nearest integer, so between two byte values the result stays within 0..255.
std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, float t) {
    return static_cast<std::uint32_t>(
        std::lround(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t));
}

std::uint32_t Bilinear(const DecodedImage& image, float x, float y) {
    // Sample positions are pixel centres; edges are clamped.
    const float fx = std::clamp(x - 0.5f, 0.0f, static_cast<float>(image.width - 1));
    const float fy = std::clamp(y - 0.5f, 0.0f, static_cast<float>(image.height - 1));
    // After the clamp fx and fy are non-negative, so the casts floor them: x 3.2 gives fx 2.7, x0
    // 2, x1 3 and tx 0.7.
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    // On the last column or row x1 equals x0, so the edge pixel repeats.
    const int x1 = std::min(x0 + 1, image.width - 1);
    const int y1 = std::min(y0 + 1, image.height - 1);
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    const auto at = [&](int px, int py) {
        return image.argb[static_cast<std::size_t>(py) * image.width + px];
    };
    const std::uint32_t p00 = at(x0, y0), p10 = at(x1, y0), p01 = at(x0, y1), p11 = at(x1, y1);
    std::uint32_t result = 0;
    // Each byte is filtered on its own, along the top and bottom rows first and then between them.
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t top = Lerp(Channel(p00, shift), Channel(p10, shift), tx);
        const std::uint32_t bottom = Lerp(Channel(p01, shift), Channel(p11, shift), tx);
        result |= std::min<std::uint32_t>(Lerp(top, bottom, ty), 255u) << shift;
    }
    return result;
}

}  // namespace

void ApplyColorKey(DecodedImage& image, std::uint32_t key) {
    // Whole 32-bit values are compared, so alpha must match too.
    std::replace(image.argb.begin(), image.argb.end(), key, 0u);
}

std::vector<std::uint32_t> ComposeTexturePixels(const DecodedImage& image, int tex_width, int tex_height,
                                                bool resample) {
    // Zeroed first, so uncovered parts stay transparent black, as does the whole texture for an
    // empty image.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(tex_width) * tex_height, 0u);
    if (image.width <= 0 || image.height <= 0) return pixels;
    if (resample) {
        // Maps texture pixel centres into the image: a 100-wide image in a 128-wide texture gives
        // sx 0.78125, so column 0 samples x 0.39.
        const float sx = static_cast<float>(image.width) / static_cast<float>(tex_width);
        const float sy = static_cast<float>(image.height) / static_cast<float>(tex_height);
        for (int y = 0; y < tex_height; ++y) {
            for (int x = 0; x < tex_width; ++x) {
                pixels[static_cast<std::size_t>(y) * tex_width + x] =
                    Bilinear(image, (static_cast<float>(x) + 0.5f) * sx, (static_cast<float>(y) + 0.5f) * sy);
            }
        }
        return pixels;
    }
    const int copy_width = std::min(image.width, tex_width);
    const int copy_height = std::min(image.height, tex_height);
    for (int y = 0; y < copy_height; ++y) {
        const auto source = image.argb.begin() + static_cast<std::ptrdiff_t>(y) * image.width;
        std::copy(source, source + copy_width, pixels.begin() + static_cast<std::ptrdiff_t>(y) * tex_width);
    }
    return pixels;
}

}  // namespace Fennisk
