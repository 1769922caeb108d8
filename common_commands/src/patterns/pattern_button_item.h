#pragma once

#include "buttons/fade_button_item.h"

namespace Pirrelt {

// An item of PBUTTON: a fading button showing one cell of its container's
// picture, with the next cell as its highlight.
class PatternButtonItem : public FadeButtonItem {
public:
    // Its cell, and the next one while that fades in.
    static constexpr int kMostQuads = 2;

    explicit PatternButtonItem(int cell);
    ~PatternButtonItem() override = default;

    // The picture of the container that is running its items now; its cell
    // size is also the item's hit size.
    Fennisk::vynTexture* GetTexture() override;
};

}  // namespace Pirrelt
