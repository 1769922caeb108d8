#pragma once

#include "base/object_base.h"

namespace Pirrelt {

// The untextured object: a rectangle of its own size, which starts as the
// size of the screen and which "size" sets. Drawn flat by ObjectBase.
class RectObject : public ObjectBase {
public:
    // Reads the screen size through the request function.
    RectObject();
    ~RectObject() override = default;

    // "size" w h (through ATOF; a missing word reads as 0).
    bool Decode(char* word, Lorquin::vynDecode& script) override;
    // The size unscaled: the flat draw applies the scale once.
    Vector2 GetSize() override;

protected:
    Vector2 size;
};

}  // namespace Pirrelt
