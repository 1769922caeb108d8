#pragma once

#include <cstdint>

#include "buttons/button_item.h"

namespace Pirrelt {

// A button item with a highlight: it draws its cell and, over it, the next
// cell of the same picture, faded in one step per update pass while the
// cursor rests on it and out one step per pass after it leaves.
class FadeButtonItem : public ButtonItem {
public:
    FadeButtonItem() = default;
    ~FadeButtonItem() override = default;

    // The clicks and labels of every button, then one level up.
    void OnMouseOver() override;
    // One level down.
    void OnMouseOut() override;
    // The button's sub-commands, then "button_speed" n.
    bool Decode(char* word, Lorquin::vynDecode& script) override;
    // The cell, then the highlight cell over it. Without a texture it draws
    // like any object; with a texture that holds no picture, nothing.
    void Draw() override;

    int Level() const { return level; }

protected:
    int level = 0;         // 0 .. button_speed
    int button_speed = 1;  // update passes the highlight takes to fade in
};

}  // namespace Pirrelt
