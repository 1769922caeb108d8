#pragma once

#include "text/text_surface.h"
#include "tracks/tracked_item.h"

namespace Pirrelt {

// A text surface that moves and scales with its own tracks. Unlike a text
// box it draws its letters in the text colour ("text_color"); the color
// track is stepped but does not tint them.
class TextItem : public TextSurface<TrackedItem> {
public:
    TextItem() = default;
    ~TextItem() override = default;
};

}  // namespace Pirrelt
