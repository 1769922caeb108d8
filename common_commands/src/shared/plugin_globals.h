#pragma once

namespace Fennisk {
class vynTexture;
}

namespace Pirrelt {

// The state that every object class of the plug-in shares. One thread runs
// everything, so these are plain variables.

// The player's request function is not kept here: SetPluginRequest installs
// it in the graphics library, and objects ask Fennisk::InstalledRequest()
// (through AskHost) for the device, the screen size, the mouse and the
// keyboard at every use and keep none of them.

// Set by the first button of an update pass that finds the cursor inside
// itself; every later button of that pass treats the cursor as outside.
// The player updates from the top of the drawing order down, so of two
// overlapping buttons the one drawn on top takes the mouse.
extern bool g_MouseOwned;

// The texture of the picture container whose items are being updated or
// drawn; the items draw with it.
extern Fennisk::vynTexture* g_PatternTexture;

}  // namespace Pirrelt
