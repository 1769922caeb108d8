/*
 * Adds a hover highlight to button items: each update pass raises the fade level while the item
 * holds the mouse and lowers it otherwise, at the speed "button_speed" sets. Drawing shows the
 * item's own cell, then the next cell over it at an alpha derived from that level.
 */
#include "buttons/fade_button_item.h"

#include <fennisk/vyn_texture.h>

#include "buttons/fade_level.h"

namespace Pirrelt {

void FadeButtonItem::OnMouseOver() {
    // The label requests of the button protocol are made before the level moves.
    ButtonItem::OnMouseOver();
    level = FadeLevelUp(level, button_speed);
}

void FadeButtonItem::OnMouseOut() { level = FadeLevelDown(level); }

bool FadeButtonItem::Decode(char* word, Lorquin::vynDecode& script) {
    if (ButtonItem::Decode(word, script)) return true;
    if (Lorquin::DecodeText::comp(word, "button_speed")) {
        // A missing speed word reads as 0.
        button_speed = ATOI(script.word());
        return true;
    }
    return false;
}

void FadeButtonItem::Draw() {
    Fennisk::vynTexture* texture = GetTexture();
    if (texture == nullptr) {
        // Without a texture the item is drawn as ObjectBase would, with no highlight.
        ObjectBase::Draw();
        return;
    }
    // A container without a picture has nothing to show for its items.
    if (!texture->texture) return;
    const Vector2 place = GetPos();
    const Vector2 scale = GetScale();
    const int cell = GetImage();
    const std::uint8_t shown_alpha = GetAlpha();
    const std::uint32_t colour = GetColor();
    texture->DrawPoly(place, scale, cell, VertexColour(shown_alpha, colour));
    if (FadeRatio(level, button_speed) == 0.0f) return;
    // The cell after the last int wraps instead of overflowing.
    const int highlight = static_cast<int>(static_cast<unsigned>(cell) + 1u);
    texture->DrawPoly(place, scale, highlight,
                      VertexColour(FadeAlpha(shown_alpha, level, button_speed), colour));
}

}  // namespace Pirrelt
