/*
 * Exports the plugin factory that creates an ObjectButton.
 */
#include "object_button.h"

#include "object_factories.h"

extern "C" Lorquin::vynDefault* CreateObjectButton() { return new Pirrelt::ObjectButton; }
