#pragma once

#include "base/object_base.h"
#include "text/text_surface.h"

namespace Pirrelt {

// A text surface over the plain object base: placed at (0, 0), unscaled,
// opaque. No keyword makes one on its own; TEXTBOX and TEXTDRAW build on it.
class TextBase : public TextSurface<ObjectBase> {
public:
    TextBase() = default;
    ~TextBase() override = default;
};

}  // namespace Pirrelt
