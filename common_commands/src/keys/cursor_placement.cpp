/*
 * Cursor placement goes through a function pointer that starts as the platform's in-window move;
 * swapping it hands back the old one so it can be restored.
 */
#include "keys/cursor_placement.h"

#include <fennisk/window_cursor.h>

namespace Pirrelt {

namespace {

ClientCursorMover g_CursorMover = &Fennisk::MoveCursorInWindow;

}  // namespace

void PlaceCursor(void* window, int x, int y) { g_CursorMover(window, x, y); }

ClientCursorMover ReplaceClientCursorMover(ClientCursorMover mover) {
    const ClientCursorMover previous = g_CursorMover;
    g_CursorMover = mover;
    return previous;
}

}  // namespace Pirrelt
