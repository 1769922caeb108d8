#pragma once

#include "buttons/clickable.h"
#include "objects/polygon_object.h"

namespace Pirrelt {

// BUTTON: a flat rectangle that reacts to the mouse. It reacts in its
// unscaled "size" at its position, whatever its scale; without "size" it
// covers the whole screen, which makes it a click-anywhere area. It reacts
// also while its alpha hides it.
class ButtonObject : public Clickable<PolygonObject> {
public:
    ButtonObject() = default;
    ~ButtonObject() override = default;
};

}  // namespace Pirrelt
