#pragma once

#include <functional>

namespace Fennisk {

// How the window system shows the frames of an OpenGL window, beyond a
// plain swap that leaves the back buffer undefined.
struct WindowPresentation {
    // A swap leaves the back buffer as it was drawn.
    bool keeps_back_buffer = false;
    // Shows a rectangle of the back buffer (GL's window pixels, origin at the
    // bottom left) without a swap; empty when the window system offers none.
    std::function<void(int x, int y, int width, int height)> show_region;
};

// Asked of the EGL or GLX behind the host's SDL window (opaque) while its
// context is current.
WindowPresentation LearnWindowPresentation(void* window);

}  // namespace Fennisk
