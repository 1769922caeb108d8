/*
 * Exports the plugin factory that creates a PatternObject.
 */
#include "pattern_object.h"

#include "object_factories.h"

extern "C" Lorquin::vynDefault* CreatePattern() { return new Pirrelt::PatternObject; }
