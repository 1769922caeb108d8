#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "src/picture_header.h"

namespace Fennisk {

// A 1-, 4- or 8-bit BMP may carry fewer palette entries than its pixels can
// index, and pixels that index past them. The decoder refuses such a file;
// the pictures are drawn all the same, those pixels black. So this gives a
// copy of the file with the palette filled up to all 2, 16 or 256 entries
// with opaque black, or nothing when the file needs no change (or its parts
// cannot be found where its header puts them).
std::optional<std::vector<unsigned char>> BmpWithFullPalette(const PictureHeader& header,
                                                             const unsigned char* data, std::size_t size);

}  // namespace Fennisk
