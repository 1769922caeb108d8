/*
 * Gives the POLYGON keyword its factory, a new PolygonObject each call.
 */
#include "polygon_object.h"

#include "object_factories.h"

extern "C" Lorquin::vynDefault* CreatePolygon() { return new Pirrelt::PolygonObject; }
