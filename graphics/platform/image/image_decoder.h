#pragma once

// Decodes an image file held in memory into 32-bit ARGB, as its header (read
// once, by ReadPictureHeader) describes it.

#include <cstddef>
#include <optional>
#include <string>

#include "src/decoded_image.h"
#include "src/picture_header.h"

namespace Fennisk {

// Nothing when the data cannot be decoded, or when its header was refused
// (too short, too large, another format's content, or claiming more pixels
// than the data holds): nothing is allocated then. A BMP without an alpha
// mask is opaque. When nothing is decoded, `why` (if given) receives the
// reason: truncated pixels, a layout or compression not supported, the
// decoder's own refusal, a size past the pixel cap.
std::optional<DecodedImage> DecodeImage(const PictureHeader& header, const unsigned char* data,
                                        std::size_t size, std::string* why = nullptr);

}  // namespace Fennisk
