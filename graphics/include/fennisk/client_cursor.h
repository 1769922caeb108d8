#pragma once

#include <fennisk/export.h>

namespace Fennisk {

// Moves the mouse cursor to the point (x, y) of the window's client area.
// `window` is the host's main window as REQUEST_WINDOW answers it; null does
// nothing. The window receives the move as an ordinary mouse-motion event,
// also without a display (the offscreen driver queues it itself), so the
// host's mouse state follows the cursor as for any move of the user.
FENNISK_API void MoveCursorInWindow(void* window, int x, int y);

}  // namespace Fennisk
