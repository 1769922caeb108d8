/*
 * A half-open rectangle of pixels whose set operations treat every empty rectangle alike, whatever
 * its coordinates.
 */
#pragma once

#include <algorithm>

namespace Fennisk {

// A rectangle of picture pixels, top row first; right and bottom lie just
// outside it.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool Empty() const { return right <= left || bottom <= top; }
    // The product is formed in long long, so large sides cannot overflow int.
    long long Area() const { return Empty() ? 0 : static_cast<long long>(right - left) * (bottom - top); }
    bool Intersects(const PixelRect& other) const {
        // Rectangles that only share an edge, such as right == other.left, do not intersect.
        return !Empty() && !other.Empty() && left < other.right && other.left < right && top < other.bottom &&
               other.top < bottom;
    }
    PixelRect Union(const PixelRect& other) const {
        if (Empty()) return other;
        if (other.Empty()) return *this;
        return PixelRect{std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                         std::max(bottom, other.bottom)};
    }
    PixelRect Intersection(const PixelRect& other) const {
        const PixelRect cut{std::max(left, other.left), std::max(top, other.top),
                            std::min(right, other.right), std::min(bottom, other.bottom)};
        // An empty cut is returned as the all-zero rectangle, so {0,0,4,4} cut by {4,0,8,4} equals
        // PixelRect{}.
        return cut.Empty() ? PixelRect{} : cut;
    }
    bool operator==(const PixelRect&) const = default;
};

}  // namespace Fennisk
