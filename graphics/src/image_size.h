#pragma once

// How an image's size is read from its header and turned into a texture
// size. Kept apart from vynTexture so the arithmetic can be checked alone.

#include <cstddef>
#include <cstdint>
#include <string_view>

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

// The extension: the text after the last '.' of the name, the first
// character never examined; with no '.' after the first character, the name
// without its first character.
std::string_view ImageExtension(std::string_view name);

enum class ImageSizeResult {
    Ok,
    UnsupportedExtension,  // not BMP, PNG, DDS or TGA (ASCII case ignored)
    TooShort,              // data ends before the size fields
    TooLarge,              // more than kMaxDecodedPixels in all (or a side above kMaxImageSide)
};

// Reads width and height from the fixed header offsets of the format the
// extension names. A top-down BMP (negative height) gives its height as a
// positive number; a BMP with the old 12-byte header has 16-bit sides.
ImageSizeResult ReadImageSize(std::string_view extension, const unsigned char* data, std::size_t size,
                              int& width, int& height);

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
