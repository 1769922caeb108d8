#pragma once

#include <cstdint>

#include <fennisk/vector2.h>

namespace Pirrelt {

// The eight shadow directions of a text object, one flag each, from an
// eight-digit number: the ten-millions digit is direction 0 (right), the
// units digit direction 7 (right and up); a digit other than 0 turns its
// direction on. A number of 100,000,000 or more turns direction 0 on.
void DecodeShadowFlags(std::uint32_t number, std::uint8_t flags[8]);

// `offset` turned by 45 degrees, from +x towards +y (the screen's y grows
// downward, so direction 1 is right and down).
Fennisk::Vector2 TurnEighth(const Fennisk::Vector2& offset);

}  // namespace Pirrelt
