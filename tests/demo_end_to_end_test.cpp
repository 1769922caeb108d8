// The demo as a player meets it: its menu answers ENTER as it answers a
// click, through the key map the demo sets up at its start.

#include <gtest/gtest.h>

#include "end_to_end.h"

namespace EndToEnd {
namespace {

struct Area {
    int left, top, right, bottom;  // right and bottom outside
};

// The score in the top right corner (four to five digits of 24 x 40 ending
// at x = 600, y = 40).
constexpr Area kScore{480, 30, 640, 90};
constexpr Area kWholeScreen{0, 0, 640, 480};

std::size_t DifferingPixels(const Picture& a, const Picture& b, const Area& area) {
    std::size_t differing = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            differing += a.at(x, y) != b.at(x, y);
        }
    }
    return differing;
}

// Frame 360 of the demo with one of the menu inputs replayed: the menu has
// been waiting for a click since well before frame 300.
std::optional<Picture> PlayMenu(const std::string& input) {
    SCOPED_TRACE(input);
    ScratchFolder scratch;
    std::string shot = scratch.PathOf("menu.png");
    RunResult run = RunQuenmoor({"--headless", "--fixed-clock", "--frames", "360", "--input",
                                 InputPath(input), "--screenshot", "360:" + shot, DemoGamePath()});
    EXPECT_EQ(run.exit_status, 0) << run.error_output;
    EXPECT_EQ(run.error_output, "");
    std::optional<Picture> picture = LoadPng(shot);
    EXPECT_TRUE(picture) << shot << " was not written";
    if (picture && (picture->width != 640 || picture->height != 480)) {
        ADD_FAILURE() << "picture of " << picture->width << " x " << picture->height;
        return std::nullopt;
    }
    return picture;
}

TEST(DemoEndToEndTest, EnterOnAMenuButtonDoesWhatAClickDoes) {
    std::optional<Picture> resting = PlayMenu("demo_menu_hover.txt");
    std::optional<Picture> clicked = PlayMenu("demo_menu_click.txt");
    std::optional<Picture> entered = PlayMenu("demo_menu_enter.txt");
    ASSERT_TRUE(resting && clicked && entered);
    EXPECT_GT(DifferingPixels(*resting, *clicked, kScore), 0u) << "the click on \"play\" adds to the score";
    EXPECT_EQ(DifferingPixels(*clicked, *entered, kWholeScreen), 0u) << "ENTER shows what the click shows";
}

}  // namespace
}  // namespace EndToEnd
