/*
 * Exports the plugin factory that creates an OBUTTON object.
 */
#include "buttons/object_button.h"

#include "plugin/object_factories.h"

extern "C" Lorquin::vynDefault* CreateObjectButton() { return new Pirrelt::ObjectButton; }
