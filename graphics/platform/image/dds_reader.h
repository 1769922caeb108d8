#pragma once

#include <cstddef>
#include <optional>

#include "src/decoded_image.h"

namespace Fennisk {

// Reads the top level of a DDS file: DXT1, DXT3 and DXT5 blocks (DXT2 and
// DXT4 read as DXT3 and DXT5), and uncompressed RGB, RGBA, luminance and
// alpha-only layouts of 8 to 32 bits per pixel described by channel masks.
// Nothing for other layouts, truncated data, a side above kMaxImageSide or
// more than kMaxDecodedPixels in all.
std::optional<DecodedImage> ReadDds(const unsigned char* data, std::size_t size);

}  // namespace Fennisk
