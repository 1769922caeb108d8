/*
 * Adds the TBUTTON colour switch to the text button. Decoding reads "select_color" after the
 * base's own words, and the mouse-over and mouse-out hooks change the colour that GetColor reports
 * for drawing.
 */
#include "buttons/text_button.h"

#include <lorquin/decode_text.h>
#include <lorquin/vyn_decode.h>

#include "plugin/object_factories.h"

namespace Pirrelt {

bool TextButton::Decode(char* word, Lorquin::vynDecode& script) {
    if (TextButtonBase::Decode(word, script)) return true;
    if (!Lorquin::DecodeText::comp(word, "select_color")) return false;
    // Missing numbers read as 0; the values are not masked.
    const auto r = static_cast<std::uint32_t>(ATOI(script.word()));
    const auto g = static_cast<std::uint32_t>(ATOI(script.word()));
    const auto b = static_cast<std::uint32_t>(ATOI(script.word()));
    // The three numbers are packed as 0xRRGGBB, so "select_color 0 255 0" gives 0x00FF00, the
    // default.
    select_color = r << 16 | g << 8 | b;
    return true;
}

void TextButton::OnMouseOver() {
    TextButtonBase::OnMouseOver();
    // The base's mouse-over handling runs first, then the letters switch colour.
    current_color = select_color;
}

void TextButton::OnMouseOut() {
    // The field itself: GetColor would answer current_color.
    current_color = text_color;
}

}  // namespace Pirrelt

extern "C" Lorquin::vynDefault* CreateTextButton() { return new Pirrelt::TextButton; }
