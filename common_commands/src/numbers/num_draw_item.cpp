/*
 * Sets a NUMDRAW item's starting value and draws it with the global pattern texture.
 */
#include "numbers/num_draw_item.h"

#include "shared/plugin_globals.h"

namespace Pirrelt {

NumDrawItem::NumDrawItem(int value) { image.Set(value); }

Fennisk::vynTexture* NumDrawItem::GetTexture() { return g_PatternTexture; }

}  // namespace Pirrelt
