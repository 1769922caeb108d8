// Small games with key maps run through the built player with scripted
// keys, checked by the pixels of screenshots: Enter as a click, a held Ctrl
// as a skip, keys that jump to labels or glide the cursor, and F1.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game_test.h"

namespace EndToEnd {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

class KeyMapGamesTest : public GameTest {};

TEST_F(KeyMapGamesTest, EnterContinuesAPauseForAClickLikeTheMouseButton) {
    // The script stops and waits for a click anywhere (a full-screen,
    // invisible button); what follows shows a white square.
    WriteScript("LIB Pirrelt.dll\n"
                "KEYMAPDEF keys\n"
                "BUTTON anywhere\nanywhere\n alpha 0\n link *after\nend\n"
                "exit\n"
                "*after\n"
                "POLYGON shown\nshown\n size 50 50\n pos 100 100\nend\n");
    const std::vector<Probe> waiting = {{125, 125, kBlack}, {300, 300, kBlack}};
    const std::vector<Probe> went_on = {
        {125, 125, kWhite}, {102, 148, kWhite}, {152, 125, kBlack}, {300, 300, kBlack}};
    struct Case {
        const char* what;
        const char* input;
        int last_waiting;  // the frame before the square appears
    };
    const Case cases[] = {
        // The press is seen by frame 5's pass, which clicks.
        {"mouse click", "5 mouse down left\n6 mouse up left\n", 4},
        // Frame 5 sees Enter go down, frame 6 asks for a click, frame 7 is
        // the click pass.
        {"Enter", "5 key down ENTER\n6 key up ENTER\n", 6},
        {"keypad Enter held", "5 key down NUMENTER\n", 6},
        // Holding Ctrl skips from frame 6, and a pass after a skip is a
        // click pass; the jump that frame 6's second pass asks for is
        // dropped by its third, so the click of frame 7 goes on.
        {"Ctrl held", "5 key down RCTRL\n", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult result = Run(12, {c.last_waiting, c.last_waiting + 1, 12}, c.input);
        ASSERT_EQ(result.exit_status, 0) << result.error_output;
        ExpectPixels(c.last_waiting, waiting);
        ExpectPixels(c.last_waiting + 1, went_on);
        ExpectPixels(12, went_on);
    }
    // Without any input the script keeps waiting.
    const RunResult result = Run(12, {12}, "");
    ASSERT_EQ(result.exit_status, 0) << result.error_output;
    ExpectPixels(12, waiting);
}

TEST_F(KeyMapGamesTest, HoldingCtrlSkipsWithThreeUpdatesInEverySecondFrame) {
    // A 10 x 10 square moving right by one pixel per update.
    WriteScript("LIB Pirrelt.dll\n"
                "KEYMAPDEF keys\n"
                "POLYGON mover\nmover\n size 10 10\n pos_add 600 0 600\nend\n");
    // Ctrl goes down for frame 11 and up for frame 21. The binding fires in
    // one update and skips in the next: frame 11 only sees the key; frame
    // 12's first pass skips, so it runs three updates (skip, fire, skip);
    // frame 13's first pass only fires again, which leaves it one update.
    // So the frames alternate between three updates and one while Ctrl is
    // held.
    const RunResult result =
        Run(25, {10, 11, 12, 13, 14, 15, 20, 21, 25}, "11 key down LCTRL\n21 key up LCTRL\n");
    ASSERT_EQ(result.exit_status, 0) << result.error_output;
    struct Step {
        int frame;
        int x;  // left edge of the square
    };
    const Step steps[] = {{10, 10}, {11, 11}, {12, 14}, {13, 15}, {14, 18},
                          {15, 19}, {20, 30}, {21, 31}, {25, 35}};
    for (const Step& step : steps) {
        ExpectPixels(step.frame, {{step.x + 1, 5, kWhite},
                                  {step.x + 8, 5, kWhite},
                                  {step.x - 2, 5, kBlack},
                                  {step.x + 11, 5, kBlack}});
    }
}

TEST_F(KeyMapGamesTest, AKeyBoundToALabelJumpsThere) {
    WriteScript("LIB Pirrelt.dll\n"
                "KEYMAP keys\nkeys\n F2 *left\n F3 *right\n d *right\nend\n"
                "exit\n"
                "*left\n"
                "POLYGON left\nleft\n size 50 50\n pos 50 50\nend\n"
                "exit\n"
                "*right\n"
                "POLYGON right\nright\n size 50 50\n pos 300 50\nend\n"
                "exit\n");
    struct Case {
        const char* what;
        const char* input;
        bool left;
        bool right;
    };
    const Case cases[] = {
        {"F3", "5 key down F3\n6 key up F3\n", false, true},
        {"F2", "5 key down F2\n", true, false},
        {"a letter bound in lower case", "5 key down D\n6 key up D\n", false, true},
        {"an unbound key", "5 key down F4\n6 key up F4\n", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult result = Run(8, {5, 6}, c.input);
        ASSERT_EQ(result.exit_status, 0) << result.error_output;
        // No message (they end in hiragana): every label was found.
        EXPECT_EQ(result.error_output.find("\xe3\x81"), std::string::npos) << result.error_output;
        // Frame 5 sees the key; the jump is taken at the end of frame 6's
        // update, so frame 6 already shows the branch.
        ExpectPixels(5, {{75, 75, kBlack}, {325, 75, kBlack}});
        ExpectPixels(6, {{75, 75, c.left ? kWhite : kBlack}, {325, 75, c.right ? kWhite : kBlack}});
    }
}

TEST_F(KeyMapGamesTest, TheCursorGlideMovesTheMouseForButtons) {
    // RIGHT glides the cursor over 10 updates to (400, 300), on an invisible
    // button; resting on the button shows a white square. Nothing but the
    // glide moves the mouse.
    WriteScript("LIB Pirrelt.dll\n"
                "KEYMAP keys\nkeys\n SPEED 10\n RIGHT NULL 400 300\nend\n"
                "BUTTON target\ntarget\n size 40 40\n pos 380 280\n alpha 0\n on_mouse *rest\nend\n"
                "exit\n"
                "*rest\n"
                "POLYGON shown\nshown\n size 50 50\n pos 100 100\nend\n");
    const RunResult result = Run(30, {15, 30}, "5 key down RIGHT\n6 key up RIGHT\n");
    ASSERT_EQ(result.exit_status, 0) << result.error_output;
    // Frame 5 fires, frames 6 to 15 glide (the cursor is still short of
    // the button), frame 16 puts it on (400, 300).
    ExpectPixels(15, {{125, 125, kBlack}});
    ExpectPixels(30, {{125, 125, kWhite}});

    const RunResult still = Run(30, {30}, "");
    ASSERT_EQ(still.exit_status, 0) << still.error_output;
    ExpectPixels(30, {{125, 125, kBlack}});
}

TEST_F(KeyMapGamesTest, F1WithoutADisplayChangesNoPixelAndEndsNothing) {
    WriteScript("LIB Pirrelt.dll\n"
                "KEYMAPDEF keys\n"
                "POLYGON back\nback\n color 64\nend\n"
                "POLYGON mover\nmover\n size 20 20\n pos 100 100\n pos_add 300 200 30\nend\n");
    const std::vector<int> shots = {2, 3, 4, 10, 20, 40};
    const RunResult plain = Run(40, shots, "");
    ASSERT_EQ(plain.exit_status, 0) << plain.error_output;
    std::vector<Picture> expected;
    for (int shot : shots) expected.push_back(Shot(shot));

    const RunResult switched = Run(
        40, shots, "2 key down F1\n3 key up F1\n9 key down F1\n15 key up F1\n19 key down F1\n20 key up F1\n");
    ASSERT_EQ(switched.exit_status, 0) << switched.error_output;
    EXPECT_EQ(switched.error_output, plain.error_output);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(shots[i]));
        const Picture picture = Shot(shots[i]);
        int differing = 0;
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) differing += picture.at(x, y) != expected[i].at(x, y);
        }
        EXPECT_EQ(differing, 0);
    }
    // The pictures are not all alike: the square moved from (100, 100) to
    // (300, 200).
    EXPECT_NE(expected[0].at(310, 210), expected[5].at(310, 210));
}

}  // namespace
}  // namespace EndToEnd
