/*
 * Exports the plugin factory that creates a POLYGON object.
 */
#include "objects/polygon_object.h"

#include "plugin/object_factories.h"

extern "C" Lorquin::vynDefault* CreatePolygon() { return new Pirrelt::PolygonObject; }
