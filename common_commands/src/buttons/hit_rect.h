#pragma once

namespace Pirrelt {

// The rectangle a button reacts to, built for one hit test from the
// button's position and size as they stand before the pass moves its tracks.
struct HitRect {
    float left;
    float top;
    float right;
    float bottom;
};

// True when the mouse position (x, y as the player stores them) lies in the
// rectangle. The edges belong to it: a cursor exactly on position + size
// still hits, so two buttons laid edge to edge share their border column
// and the first one updated takes it.
inline bool HitTest(const HitRect& rect, const int* mouse) {
    const float x = static_cast<float>(mouse[0]);
    const float y = static_cast<float>(mouse[1]);
    if (x < rect.left || x > rect.right || y < rect.top || y > rect.bottom) return false;
    return true;
}

}  // namespace Pirrelt
