/*
 * Exports the plugin factory that creates a NUMDRAW container.
 */
#include "numbers/num_draw.h"

#include "plugin/object_factories.h"

extern "C" Lorquin::vynDefault* CreateNumDraw() { return new Pirrelt::NumDraw; }
