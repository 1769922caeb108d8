#pragma once

#include <cstdint>
#include <vector>

namespace Fennisk {

// A decoded picture: width x height ARGB pixels, top row first.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

}  // namespace Fennisk
