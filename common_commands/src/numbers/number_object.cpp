/*
 * Draws a number object's value, read from its image track, as right-aligned digit cells laid out
 * by LayoutDigits. Also decodes the words that set the counted value and the largest value. Each
 * draw reads the texture, position, scale, alpha and colour through the object's getters, so the
 * digits follow the tracks.
 */
#include "numbers/number_object.h"

#include <cstdint>

#include <fennisk/vyn_texture.h>
#include <lorquin/decode_text.h>

#include "numbers/digit_row.h"

namespace Pirrelt {

void NumberObject::Draw() {
    Fennisk::vynTexture* texture = GetTexture();
    if (texture == nullptr || !texture->texture) return;
    const DigitRow row = LayoutDigits(GetImage(), num_max, digits);
    const Vector2 place = GetPos();
    const Vector2 scale = GetScale();
    const std::uint32_t colour = VertexColour(GetAlpha(), GetColor());
    // Positions are one unscaled cell width apart and end at the position.
    const float step = static_cast<float>(texture->width);
    // The product is taken in 64 bits so width times positions cannot overflow an int. With width
    // 16, four positions and x 100, the cells start at 36, 52, 68 and 84.
    float x = place.x - static_cast<float>(static_cast<std::int64_t>(texture->width) * row.positions);
    for (int i = 0; i < row.positions; ++i) {
        if (row.cells[i] != DigitRow::kBlank)
            texture->DrawPoly(Vector2{x, place.y}, scale, row.cells[i], colour);
        x += step;
    }
}

bool NumberObject::Decode(char* word, Lorquin::vynDecode& script) {
    if (ScreenObject::Decode(word, script)) return true;
    if (Lorquin::DecodeText::comp(word, "num_set")) {
        // The value is read now: a variable's later changes do not follow.
        const int value = ATOI(script.word());
        const auto frames = static_cast<std::uint16_t>(ATOI(script.word()));
        image.Add(value, frames);
        return true;
    }
    if (Lorquin::DecodeText::comp(word, "num_max")) {
        num_max = ATOI(script.word());
        // Setting the largest value also resets the positions, so 99 gives two and 0 gives none.
        digits = CountDigits(num_max);
        return true;
    }
    return false;
}

}  // namespace Pirrelt
