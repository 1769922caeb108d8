/*
 * Exports the plugin factory that creates a NUMDRAW object.
 */
#include "num_draw.h"

#include "object_factories.h"

extern "C" Lorquin::vynDefault* CreateNumDraw() { return new Pirrelt::NumDraw; }
