#pragma once

#include <cstdint>

#include "buttons/clickable.h"
#include "text/text_item.h"

namespace Pirrelt {

// The button protocol over a text item: the whole box (512 x 512 until
// "box_size") reacts to the mouse, and jumps go to "link" and "on_mouse".
class TextButtonBase : public Clickable<TextItem> {
public:
    TextButtonBase() = default;
    ~TextButtonBase() override = default;
};

// TBUTTON: a text button whose letters turn to "select_color" while it
// holds the mouse and back to the text colour when it does not.
class TextButton : public TextButtonBase {
public:
    TextButton() = default;
    ~TextButton() override = default;

    // The button's words first, then "select_color" r g b.
    bool Decode(char* word, Lorquin::vynDecode& script) override;
    // The colour the letters are drawn in this frame.
    std::uint32_t GetColor() override { return current_color; }

protected:
    void OnMouseOver() override;
    void OnMouseOut() override;

private:
    std::uint32_t select_color = 0x00FF00;
    // Set anew in every update pass; white until the first one.
    std::uint32_t current_color = 0xFFFFFF;
};

}  // namespace Pirrelt
