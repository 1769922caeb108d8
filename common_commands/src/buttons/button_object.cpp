/*
 * Returns a newly allocated ButtonObject through a C-linkage entry point.
 */
#include "buttons/button_object.h"

#include "plugin/object_factories.h"

extern "C" Lorquin::vynDefault* CreateButton() { return new Pirrelt::ButtonObject; }
