/*
 * Gives the TEXTDRAW keyword its factory, a new TextDraw each call.
 */
#include "text/text_draw.h"

#include "plugin/object_factories.h"

extern "C" Lorquin::vynDefault* CreateTextDraw() { return new Pirrelt::TextDraw; }
