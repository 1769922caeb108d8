#pragma once

#include "image_object.h"
#include "tracked.h"

namespace Pirrelt {

// OBJECT: a picture with the five animation tracks. "load" reaches the
// picture before the track words.
class ScreenObject : public Tracked<ImageObject> {
public:
    ScreenObject() = default;
    ~ScreenObject() override = default;
};

}  // namespace Pirrelt
