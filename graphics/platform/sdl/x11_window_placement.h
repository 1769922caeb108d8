#pragma once

// Placing the host's SDL window (opaque) on an X11 desktop without waiting
// for the window manager. SDL's own calls wait up to a tenth of a second for
// the window manager to carry out a move or resize, stalling the frame loop;
// the window manager's answer arrives as an ordinary window event instead.

namespace Fennisk {

// Whether the window is on X11, so that the calls below can act.
bool IsX11Window(void* window);

// Whether a window manager that carries out full-screen requests runs on the
// window's screen (one that names itself on the root window, as EWMH window
// managers do). Without one, a full-screen request is never carried out.
bool HasX11WindowManager(void* window);

// Asks for the window's client area at (x, y) of the desktop with the size
// width x height, the frame's borders given as SDL knows them, and returns at
// once. False when the window is not on X11.
bool PlaceX11Window(void* window, int x, int y, int width, int height);

// Makes the X server paint the window black where it has no picture of its
// own: after a resize (all of it) and where it is uncovered, until the next
// frame is shown. SDL leaves the window without a background, and the server
// then keeps whatever the screen held there: at a full-screen switch, a piece
// of the old picture at the old place or scale. Nothing when not on X11.
void PaintX11WindowBlackWhereUnshown(void* window);

}  // namespace Fennisk
