/*
 * Sets a PBUTTON item's starting cell and draws it from the global pattern texture.
 */
#include "patterns/pattern_button_item.h"

#include "shared/plugin_globals.h"

namespace Pirrelt {

PatternButtonItem::PatternButtonItem(int cell) { image.Set(cell); }

Fennisk::vynTexture* PatternButtonItem::GetTexture() { return g_PatternTexture; }

}  // namespace Pirrelt
