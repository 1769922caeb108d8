#pragma once

#include "text_draw_base.h"
#include "tracked.h"

namespace Pirrelt {

// TEXTDRAW: typewriter text placed by its pos track and tinted by the grey
// level of its color track.
class TextDraw : public Tracked<TextDrawBase> {
public:
    TextDraw() = default;
    ~TextDraw() override = default;
};

}  // namespace Pirrelt
