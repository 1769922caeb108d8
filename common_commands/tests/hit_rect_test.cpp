/*
 * Tests HitTest, which tells whether a mouse point, given as two ints, lies in a HitRect given by
 * float left, top, right and bottom edges. Both tests pin down that every edge counts as inside.
 */
#include "buttons/hit_rect.h"

#include <gtest/gtest.h>

namespace Pirrelt {
namespace {

TEST(HitRectTest, EdgesBelongToTheRectangle) {
    // Edges: left 10, top 20, right 110, bottom 70. A point is in when left <= x <= right and top
    // <= y <= bottom.
    const HitRect rect{10.0f, 20.0f, 110.0f, 70.0f};
    struct Case {
        const char* what;
        int x;
        int y;
        bool hit;
    };
    const Case cases[] = {
        {"inside", 50, 40, true},
        {"top-left corner", 10, 20, true},
        {"bottom-right corner", 110, 70, true},
        {"right edge", 110, 40, true},
        {"bottom edge", 50, 70, true},
        {"one left of the left edge", 9, 40, false},
        {"one past the right edge", 111, 40, false},
        {"one above the top", 50, 19, false},
        {"one below the bottom", 50, 71, false},
        {"far away", -500, 9000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int mouse[2] = {c.x, c.y};
        EXPECT_EQ(HitTest(rect, mouse), c.hit);
    }
}

TEST(HitRectTest, FractionalAndEmptyRectangles) {
    const int at_10_10[2] = {10, 10};
    // 9.9 is below 10, so the point lies just outside. Moving right and bottom to 10.0 takes it
    // in.
    EXPECT_FALSE(HitTest(HitRect{9.5f, 9.5f, 9.9f, 9.9f}, at_10_10));
    EXPECT_TRUE(HitTest(HitRect{9.5f, 9.5f, 10.0f, 10.0f}, at_10_10));
    // A button of size 0 still reacts on its one point.
    EXPECT_TRUE(HitTest(HitRect{10.0f, 10.0f, 10.0f, 10.0f}, at_10_10));
    // A negative size leaves no point inside.
    EXPECT_FALSE(HitTest(HitRect{10.0f, 10.0f, 0.0f, 0.0f}, at_10_10));
}

}  // namespace
}  // namespace Pirrelt
