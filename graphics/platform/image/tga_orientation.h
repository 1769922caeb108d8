#pragma once

#include <cstddef>
#include <vector>

#include "src/decoded_image.h"

namespace Fennisk {

// A TGA may store its rows right to left (bit 4 of the image descriptor).
// The decoder refuses that order, so such a file is decoded as if stored
// left to right and its rows are mirrored afterwards. The header's reader
// tells which files are stored so (PictureHeader::right_to_left).

// A copy of the data with the right-to-left bit cleared.
std::vector<unsigned char> TgaAsLeftToRight(const unsigned char* data, std::size_t size);

// Turns every row of the picture around.
void MirrorRows(DecodedImage& image);

}  // namespace Fennisk
