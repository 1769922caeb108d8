#include "text/shadow_ring.h"

#include <cmath>

namespace Pirrelt {

void DecodeShadowFlags(std::uint32_t number, std::uint8_t flags[8]) {
    std::uint32_t divisor = 10000000;
    for (int i = 0; i < 8; ++i) {
        flags[i] = number / divisor != 0 ? 1 : 0;
        number %= divisor;
        divisor /= 10;
    }
}

Fennisk::Vector2 TurnEighth(const Fennisk::Vector2& offset) {
    // A rotation about z by pi/4 in single precision, applied to a row
    // vector: x' = x cos - y sin, y' = x sin + y cos.
    static const float angle = 0.785398163f;
    static const float c = std::cos(angle);
    static const float s = std::sin(angle);
    return {offset.x * c - offset.y * s, offset.x * s + offset.y * c};
}

}  // namespace Pirrelt
