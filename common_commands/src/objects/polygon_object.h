#pragma once

#include "base/rect_object.h"
#include "tracks/tracked.h"

namespace Pirrelt {

// POLYGON: a flat rectangle tinted by its grey level and alpha, with the
// five animation tracks; "size" reaches the rectangle before the track
// words. It has no one-line form: naming it always opens a block.
class PolygonObject : public Tracked<RectObject> {
public:
    PolygonObject() = default;
    ~PolygonObject() override = default;
};

}  // namespace Pirrelt
