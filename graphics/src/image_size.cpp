/*
 * Turns a picture's sides into power-of-two texture sides, capped at kMaxTextureSide once either
 * side exceeds it, and works out the size drawn from that texture.
 */
#include "src/image_size.h"

#include <algorithm>

namespace Fennisk {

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

// Example: 1500 x 300 is resampled; its sides 2048 and 512 are capped to 1024 and 512, and it is
// drawn at 1024 x 300.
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
