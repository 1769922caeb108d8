#pragma once

#include <string>
#include <vector>

namespace Fennisk {
struct FramePicture;
}

namespace Quenmoor {

// Encodes the picture as the bytes of a PNG file, in memory, so that writing
// them can be checked on its own. False with the reason in `error`.
[[nodiscard]] bool EncodePng(const Fennisk::FramePicture& picture, std::vector<unsigned char>& png,
                             std::string& error);

}  // namespace Quenmoor
