#pragma once

namespace Fennisk {

// A window's size in pixels as the window system reports it.
struct SurfaceSize {
    int width;
    int height;
};

}  // namespace Fennisk
