/*
 * Exports a C-linkage factory that allocates a new TextDraw through its engine base type.
 */
#include "text_draw.h"

#include "object_factories.h"

extern "C" Lorquin::vynDefault* CreateTextDraw() { return new Pirrelt::TextDraw; }
