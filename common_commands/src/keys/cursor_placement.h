#pragma once

namespace Pirrelt {

// Puts the mouse cursor on a point of the window's client area. The player
// sees the jump as an ordinary mouse move, so the mouse state follows it.
void PlaceCursor(void* window, int x, int y);

// The platform call behind PlaceCursor. Unit tests put a recorder in
// its place; the previous one is returned so it can be put back.
using ClientCursorMover = void (*)(void* window, int x, int y);
ClientCursorMover ReplaceClientCursorMover(ClientCursorMover mover);

}  // namespace Pirrelt
