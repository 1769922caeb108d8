/*
 * Checks the placement arithmetic: the origin that centres a framed window on the desktop, and
 * which desktop colour formats are accepted.
 */
#include "src/window_placement.h"

#include <gtest/gtest.h>

namespace Fennisk {
namespace {

TEST(WindowPlacementTest, FrameLiesRightAndLowerThanCentredByItsBorders) {
    // A frame turning (0, 0, 640, 480) into (-3, -22, 643, 483) on 1024 x 768.
    const WindowOrigin origin = CenteredFrameOrigin(1024, 768, 640, 480, FrameBorders{3, 22, 3, 3});
    // The frame is 646 x 505, so (1024 - 646) / 2 + 3 = 192 across and (768 - 505) / 2 + 22 =
    // 153.5 down.
    EXPECT_EQ(origin.x, 192);
    EXPECT_EQ(origin.y, 153);  // 153.5 truncated; centred would be 131
}

TEST(WindowPlacementTest, WithoutAFrameTheClientAreaIsCentred) {
    const WindowOrigin origin = CenteredFrameOrigin(1920, 1080, 640, 480, FrameBorders{0, 0, 0, 0});
    EXPECT_EQ(origin.x, 640);
    EXPECT_EQ(origin.y, 300);
}

TEST(DesktopFormatTest, PaletteDesktopsAreRefused) {
    const struct {
        int bits;
        bool indexed;
        bool usable;
    } cases[] = {{32, false, true}, {24, false, true}, {16, false, true}, {15, false, true},
                 {12, false, true}, {8, true, false},  {8, false, false}, {4, true, false}};
    // In these cases, 12 bits and above without a palette pass; 8 bits fail with or without one.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bits << (c.indexed ? " indexed" : ""));
        EXPECT_EQ(IsUsableDesktopFormat(c.bits, c.indexed), c.usable);
    }
}

}  // namespace
}  // namespace Fennisk
