#pragma once

// Turning a decoded image into the pixels of its power-of-two texture.

#include <cstdint>
#include <vector>

#include "src/decoded_image.h"

namespace Fennisk {

// Every pixel exactly equal to `key` (all 32 bits) becomes transparent black.
void ApplyColorKey(DecodedImage& image, std::uint32_t key);

// The texture's pixels: the image copied unscaled to the top-left corner of a
// transparent-black tex_width x tex_height area (cut where it does not fit),
// or, with `resample`, stretched over the whole area with bilinear filtering.
std::vector<std::uint32_t> ComposeTexturePixels(const DecodedImage& image, int tex_width, int tex_height,
                                                bool resample);

}  // namespace Fennisk
