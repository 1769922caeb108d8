/*
 * Gives the PATTERN keyword its factory, a new PatternObject each call.
 */
#include "patterns/pattern_object.h"

#include "plugin/object_factories.h"

extern "C" Lorquin::vynDefault* CreatePattern() { return new Pirrelt::PatternObject; }
