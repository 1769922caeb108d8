#pragma once

#include "base/image_object.h"
#include "tracks/tracked.h"

namespace Pirrelt {

// OBJECT: a picture with the five animation tracks. "load" reaches the
// picture before the track words.
class ScreenObject : public Tracked<ImageObject> {
public:
    ScreenObject() = default;
    ~ScreenObject() override = default;
};

}  // namespace Pirrelt
