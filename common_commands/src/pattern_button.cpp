/*
 * Exports the plugin factory that creates a PatternButton.
 */
#include "pattern_button.h"

#include "object_factories.h"

extern "C" Lorquin::vynDefault* CreatePatternButton() { return new Pirrelt::PatternButton; }
