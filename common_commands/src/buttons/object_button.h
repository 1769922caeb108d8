#pragma once

#include "buttons/clickable.h"
#include "objects/screen_object.h"

namespace Pirrelt {

// OBUTTON: a picture that reacts to the mouse. It reacts from its position
// over the cell size times the scale, while the picture itself is scaled
// about the cell's centre: at scale 1 the two coincide.
class ObjectButton : public Clickable<ScreenObject> {
public:
    ObjectButton() = default;
    ~ObjectButton() override = default;
};

}  // namespace Pirrelt
