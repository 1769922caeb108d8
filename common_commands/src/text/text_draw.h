#pragma once

#include "text/text_draw_base.h"
#include "tracks/tracked.h"

namespace Pirrelt {

// TEXTDRAW: typewriter text placed by its pos track and tinted by the grey
// level of its color track.
class TextDraw : public Tracked<TextDrawBase> {
public:
    TextDraw() = default;
    ~TextDraw() override = default;
};

}  // namespace Pirrelt
