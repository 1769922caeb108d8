#pragma once

#include <quenmoor_host/mouse_state.h>

#include "window_event.h"

namespace Quenmoor {

// What the window has to do with the mouse capture after an event.
enum class CaptureChange { None, Capture, Release };

// The cursor coordinate as the mouse state keeps it: the client coordinate
// taken as an unsigned 16-bit value C, stored as C + (C >> 8). Scripts were
// written against these values, so the odd offset above 255 stays; a
// position left of or above the window while captured wraps to a large one.
int EncodeMouseCoordinate(int client_coordinate);

// Records a mouse event in the mouse state, the way the window procedure
// does: moves, button presses (3, unless the button is already held) and
// releases (1), and wheel turns. Other events leave the state alone.
CaptureChange ApplyMouseEvent(MouseState& mouse, const WindowEvent& event);

// Ends the one-frame states at the start of a render step: a button just
// pressed becomes held, one just released becomes up, and the wheel keeps
// only its "Ctrl alone" bit.
void EndMouseFrame(MouseState& mouse);

}  // namespace Quenmoor
