#pragma once

// Window operations of the device on the host's SDL window (handed around as
// an opaque pointer).

#include <optional>

#include "platform/gl/gl_surface.h"

namespace Fennisk {

struct DesktopFormat {
    int bits_per_pixel;
    bool indexed;
};

// The pixel format of the desktop the window is on; nothing when it cannot
// be read.
std::optional<DesktopFormat> QueryDesktopFormat(void* window);

// Full screen at the desktop's own mode, or back to a window. False, with
// the old mode kept, when the switch fails.
bool SetWindowFullscreen(void* window, bool fullscreen);

// The size in pixels the window system really gave the window (see
// ShownPicture); 0 x 0 without a window.
SurfaceSize WindowPixelSize(void* window);
// The window's size may change now: the next WindowPixelSize asks anew.
void ForgetWindowPixelSize(void* window);

}  // namespace Fennisk
