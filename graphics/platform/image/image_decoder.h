#pragma once

// Decodes an image file held in memory into 32-bit ARGB. The format is
// recognised from the content: "BM" BMP, the PNG signature, "DDS " DDS,
// anything else is tried as TGA (which has no signature).

#include <cstddef>
#include <optional>

#include "src/decoded_image.h"

namespace Fennisk {

// Nothing when the data cannot be decoded, is truncated, or claims a side
// above kMaxImageSide.
std::optional<DecodedImage> DecodeImage(const unsigned char* data, std::size_t size);

}  // namespace Fennisk
