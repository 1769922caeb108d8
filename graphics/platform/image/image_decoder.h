#pragma once

// Decodes an image file held in memory into 32-bit ARGB. The format is
// recognised from the content: "BM" BMP, the PNG signature, "DDS " DDS,
// anything else is tried as TGA (which has no signature).

#include <cstddef>
#include <optional>

#include "src/decoded_image.h"

namespace Fennisk {

// Nothing when the data cannot be decoded, or when its header is refused
// (InspectPictureHeader: too short, too large, or claiming more pixels than
// the data holds) before anything is allocated. A BMP without an alpha mask
// is opaque.
std::optional<DecodedImage> DecodeImage(const unsigned char* data, std::size_t size);

}  // namespace Fennisk
