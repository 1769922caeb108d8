/*
 * Defines the mouse and container-texture state that BeginFrame resets before every update pass.
 */
#include "shared/plugin_globals.h"

namespace Pirrelt {

bool g_MouseOwned = false;
Fennisk::vynTexture* g_PatternTexture = nullptr;

}  // namespace Pirrelt
