#pragma once

#include "text/text_base.h"
#include "tracks/tracked.h"

namespace Pirrelt {

// TEXTBOX: a text surface placed, scaled and given its cell by the five
// tracks; its letters take the grey level of the color track.
class TextBox : public Tracked<TextBase> {
public:
    TextBox() = default;
    ~TextBox() override = default;
};

}  // namespace Pirrelt
