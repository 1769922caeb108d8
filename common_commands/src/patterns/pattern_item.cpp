/*
 * Sets a PATTERN item's starting cell and draws it from the global pattern texture.
 */
#include "patterns/pattern_item.h"

#include "shared/plugin_globals.h"

namespace Pirrelt {

PatternItem::PatternItem(int cell) { image.Set(cell); }

Fennisk::vynTexture* PatternItem::GetTexture() { return g_PatternTexture; }

}  // namespace Pirrelt
