/*
 * Exports the plugin factory that creates a PBUTTON container.
 */
#include "patterns/pattern_button.h"

#include "plugin/object_factories.h"

extern "C" Lorquin::vynDefault* CreatePatternButton() { return new Pirrelt::PatternButton; }
