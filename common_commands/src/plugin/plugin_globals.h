#pragma once

#include <quenmoor_host/request_answers.h>

namespace Fennisk {
class vynTexture;
}

namespace Pirrelt {

// The state that every object class of the plug-in shares. One thread runs
// everything, so these are plain variables.

// The player's request function, handed over by SetPluginRequest before any
// object of the plug-in can exist. Objects ask it (through AskHost) for the
// device, the screen size, the mouse and the keyboard at every use and keep
// none of them.
extern RequestProc g_Request;

// Set by the first button of an update pass that finds the cursor inside
// itself; every later button of that pass treats the cursor as outside.
// The player updates from the top of the drawing order down, so of two
// overlapping buttons the one drawn on top takes the mouse.
extern bool g_MouseOwned;

// The texture of the picture container whose items are being updated or
// drawn; the items draw with it.
extern Fennisk::vynTexture* g_PatternTexture;

}  // namespace Pirrelt
