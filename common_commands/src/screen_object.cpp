/*
 * Gives the OBJECT keyword its factory, a new ScreenObject each call.
 */
#include "screen_object.h"

#include "object_factories.h"

extern "C" Lorquin::vynDefault* CreateObject() { return new Pirrelt::ScreenObject; }
