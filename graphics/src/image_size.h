#pragma once

// The limits on a picture's size and how its size becomes a texture size.
// Kept apart from vynTexture so the arithmetic can be checked alone.

#include <cstdint>

namespace Fennisk {

// Most pixels a picture may have: 8192 x 8192. Textures are at most 1024 a
// side, so a larger picture would only be resampled down, and its decoded
// copy alone would take more than 256 MB. This is what refuses a picture: a
// long thin one (20000 x 16) costs no more than a square one of its pixels
// and is resampled into its capped texture like any picture wider than 1024.
inline constexpr int kMaxDecodedSquare = 8192;
inline constexpr std::int64_t kMaxDecodedPixels = std::int64_t{kMaxDecodedSquare} * kMaxDecodedSquare;
// Largest side, for the decoders that keep a row's bytes in an int (SDL's
// surface pitch: 4 bytes a pixel). It is the longest side a picture within
// the pixel cap can have (1 x 8192 x 8192), so it never refuses a picture the
// cap accepts; it only keeps a header's wild side (up to 2^32) out of that
// arithmetic when the other side is 0.
inline constexpr int kMaxImageSide = static_cast<int>(kMaxDecodedPixels);
// Largest texture side; bigger images are resampled down to it.
inline constexpr int kMaxTextureSide = 1024;

// Smallest power of two that is at least n and at least 2 (float doubling).
int NextPowerOfTwoF(int n);
// The same for unsigned sizes.
unsigned NextPowerOfTwo(unsigned n);

struct TextureFit {
    int tex_width;
    int tex_height;
    bool resample;  // the image is larger than kMaxTextureSide in some axis
    int draw_width;
    int draw_height;
};

// Each axis gets its own power of two; an image larger than 1024 on some axis
// is resampled to the capped texture, its draw size clipped to the texture.
TextureFit FitTextureSize(int width, int height);

}  // namespace Fennisk
