#pragma once

namespace Fennisk {

// A 2-D position, scale or size in screen pixels (two single-precision floats,
// the layout every module passes positions and scales in).
struct Vector2 {
    float x;
    float y;
};

}  // namespace Fennisk
