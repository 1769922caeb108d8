/*
 * Exports the C entry point that creates a new ButtonObject.
 */
#include "button_object.h"

#include "object_factories.h"

extern "C" Lorquin::vynDefault* CreateButton() { return new Pirrelt::ButtonObject; }
