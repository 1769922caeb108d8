#pragma once

#include <cstdint>

namespace Pirrelt {

// Arithmetic of a fading button's highlight: a level that climbs one step
// per hovered update pass up to the speed and falls one step per other pass
// down to 0, and the alpha of the highlight cell that the level gives.

// One step towards `speed` (a level already at or above it lands on it).
int FadeLevelUp(int level, int speed);

// One step towards 0 (a level at or below 0 lands on 0).
int FadeLevelDown(int level);

// How far the highlight has faded in, from 0 to 1. A speed of 0 has no
// steps, so it shows no highlight; a level left above the speed by a later,
// smaller "button_speed" counts as full, never more, so the highlight alpha
// can never exceed the item's own.
float FadeRatio(int level, int speed);

// The highlight cell's alpha: `alpha` times the ratio, truncated.
std::uint8_t FadeAlpha(std::uint8_t alpha, int level, int speed);

}  // namespace Pirrelt
