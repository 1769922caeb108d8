#pragma once

#include <fennisk/fennisk_export.h>

namespace Fennisk {

// Moves the mouse cursor to the point (x, y) of the window's client area.
// `window` is the host's main window as REQUEST_WINDOW answers it; null does
// nothing. The window receives the move as an ordinary mouse-motion event,
// also without a display (the offscreen driver queues it itself), so the
// host's mouse state follows the cursor as for any move of the user.
FENNISK_API void MoveCursorInWindow(void* window, int x, int y);

// Whether a mouse-motion event of the window to its point (x, y), in the
// window's own pixels as the event gives them, is one that MoveCursorInWindow
// caused; each such move is recognised once. A host that replays recorded
// input lets these moves through while it ignores the real pointer's.
FENNISK_API bool TakeCursorMove(void* window, int x, int y);

}  // namespace Fennisk
