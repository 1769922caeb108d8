#include "buttons/fade_level.h"

#include <cstdint>

namespace Pirrelt {

int FadeLevelUp(int level, int speed) {
    // Compared in 64 bits so that a level at the largest int cannot overflow.
    const std::int64_t next = static_cast<std::int64_t>(level) + 1;
    return next < speed ? static_cast<int>(next) : speed;
}

int FadeLevelDown(int level) {
    const std::int64_t next = static_cast<std::int64_t>(level) - 1;
    return next > 0 ? static_cast<int>(next) : 0;
}

float FadeRatio(int level, int speed) {
    if (speed == 0) return 0.0f;
    const float ratio = static_cast<float>(level) / static_cast<float>(speed);
    // Also catches a negative level or speed of mixed signs.
    if (!(ratio > 0.0f)) return 0.0f;
    if (ratio > 1.0f) return 1.0f;
    return ratio;
}

std::uint8_t FadeAlpha(std::uint8_t alpha, int level, int speed) {
    return static_cast<std::uint8_t>(static_cast<float>(alpha) * FadeRatio(level, speed));
}

}  // namespace Pirrelt
