#pragma once

#include <fennisk/fennisk_export.h>

namespace Fennisk {

// Gives the window (the opaque platform window the host answers
// REQUEST_WINDOW with) a client area of width x height and places it on its
// desktop: the outer frame centred, then moved right by the left border and
// down by the caption and top border.
FENNISK_API void CenterWindow(void* window, int width, int height);

}  // namespace Fennisk
