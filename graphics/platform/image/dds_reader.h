#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "src/decoded_image.h"
#include "src/picture_header.h"

namespace Fennisk {

// Reads the top level of a DDS file: DXT1, DXT3 and DXT5 blocks (DXT2 and
// DXT4 read as DXT3 and DXT5), and uncompressed RGB, RGBA, luminance and
// alpha-only layouts of 8 to 32 bits per pixel described by channel masks,
// all as `header` read them (sizes, pixel format, where the pixels start).
// Nothing for other layouts, truncated data, a header that was refused or a
// picture without pixels, with the reason in `why` when it is given.
std::optional<DecodedImage> ReadDds(const PictureHeader& header, const unsigned char* data, std::size_t size,
                                    std::string* why = nullptr);

}  // namespace Fennisk
