/*
 * Exports the plugin factory that creates a plain OBJECT.
 */
#include "objects/screen_object.h"

#include "plugin/object_factories.h"

extern "C" Lorquin::vynDefault* CreateObject() { return new Pirrelt::ScreenObject; }
