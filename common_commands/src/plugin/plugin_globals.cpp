/*
 * Holds the shared plug-in state: no request function, mouse unowned, no pattern texture.
 */
#include "plugin/plugin_globals.h"

namespace Pirrelt {

RequestProc g_Request = nullptr;
bool g_MouseOwned = false;
Fennisk::vynTexture* g_PatternTexture = nullptr;

}  // namespace Pirrelt
