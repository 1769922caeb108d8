// Small games with buttons, picture menus and number displays run through
// the built player with scripted mouse input, checked by the pixels of
// screenshots.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <fennisk/testing/bmp_file.h>

#include "game_test.h"

namespace EndToEnd {
namespace {

using Fennisk::Testing::MakeBmpFrom;

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

class ButtonGamesTest : public GameTest {};

TEST_F(ButtonGamesTest, ClickOnAButtonTakesItsBranch) {
    // Two invisible buttons split the window; each one's branch shows a
    // white square on its own side. The script stops with "exit" so that
    // only a click resumes it.
    WriteScript("LIB Pirrelt.dll\n"
                "BUTTON left\nleft\n size 320 480\n alpha 0\n link *went_left\nend\n"
                "BUTTON right\nright\n pos 320 0\n size 320 480\n alpha 0\n link *went_right\nend\n"
                "exit\n"
                "*went_left\n"
                "POLYGON left_mark\nleft_mark\n size 100 100\n pos 100 100\nend\n"
                "exit\n"
                "*went_right\n"
                "POLYGON right_mark\nright_mark\n size 100 100\n pos 420 100\nend\n"
                "exit\n");
    struct Case {
        const char* what;
        int x;
        std::uint32_t left_mark;
        std::uint32_t right_mark;
    };
    const Case cases[] = {
        {"click on the right", 500, kBlack, kWhite},
        {"click on the left", 40, kWhite, kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cursor rests over the button from frame 3 on; only the
        // press of frame 10 is a click.
        const RunResult result =
            Run(12, {9, 10, 12},
                "3 mouse move " + std::to_string(c.x) + " 300\n10 mouse down left\n11 mouse up left\n");
        ASSERT_EQ(result.exit_status, 0) << result.error_output;
        ExpectPixels(9, {{150, 150, kBlack}, {470, 150, kBlack}});
        ExpectPixels(10, {{150, 150, c.left_mark}, {470, 150, c.right_mark}});
        ExpectPixels(12, {{150, 150, c.left_mark}, {470, 150, c.right_mark}, {320, 300, kBlack}});
    }
}

TEST_F(ButtonGamesTest, ObjectButtonAsksForItsHoverLabelFromTheSecondPassOverIt) {
    // A 64 x 64 picture button: cell 0 red, cell 1 blue. Resting on it jumps
    // to a branch that shows cell 1.
    folder.Write("image/icon.bmp", MakeBmpFrom(128, 64, [](int x, int) { return x < 64 ? kRed : kBlue; }));
    WriteScript("LIB Pirrelt.dll\n"
                "OBUTTON icon\nicon icon.bmp 64 64\nicon\n pos 100 100\n on_mouse *resting\nend\n"
                "exit\n"
                "*resting\n"
                "icon\n image 1\nend\n"
                "exit\n");
    const RunResult result = Run(8, {4, 5, 6, 8},
                                 "2 mouse move 300 300\n"
                                 "5 mouse move 164 164\n");
    ASSERT_EQ(result.exit_status, 0) << result.error_output;
    ExpectPixels(4, {{101, 101, kRed}, {162, 162, kRed}, {166, 130, kBlack}});
    // Frame 5: the first pass over it (its bottom-right corner) asks nothing.
    ExpectPixels(5, {{101, 101, kRed}, {162, 162, kRed}});
    // Frame 6: resting, the branch ran.
    ExpectPixels(6, {{101, 101, kBlue}, {162, 162, kBlue}, {166, 130, kBlack}});
    ExpectPixels(8, {{130, 130, kBlue}});
}

TEST_F(ButtonGamesTest, PictureMenuHighlightsTheEntryUnderTheCursor) {
    // Cells of 200 x 40: cell 0 an entry in dark grey, cell 1 its highlight
    // in white. Three entries under each other, fading over four passes.
    folder.Write("image/menu.bmp",
                 MakeBmpFrom(400, 40, [](int x, int) { return x < 200 ? Grey(64) : kWhite; }));
    WriteScript("LIB Pirrelt.dll\n"
                "PBUTTON menu\nmenu\n load menu.bmp 200 40\n"
                " add_obj 0\n pos 100 100\n button_speed 4\n link *first\n"
                " add_obj 0\n pos 100 160\n button_speed 4\n link *second\n"
                " add_obj 0\n pos 100 220\n button_speed 4\n link *third\n"
                "end\n"
                "exit\n"
                "*first\nexit\n"
                "*second\n"
                "POLYGON chosen\nchosen\n size 40 40\n pos 500 160\nend\n"
                "exit\n"
                "*third\nexit\n");
    const RunResult result = Run(30, {9, 10, 11, 13, 14, 20, 21, 24, 30},
                                 "10 mouse move 150 180\n"
                                 "20 mouse move 600 20\n"
                                 "26 mouse move 150 180\n"
                                 "28 mouse down left\n"
                                 "29 mouse up left\n");
    ASSERT_EQ(result.exit_status, 0) << result.error_output;
    const std::uint32_t entry = Grey(64);
    // The highlight's alpha after each pass over the second entry, drawn
    // over the dark entry.
    auto lit = [](int alpha) { return Grey(64 + (255 - 64) * alpha / 255); };
    ExpectPixels(9, {{150, 120, entry}, {150, 180, entry}, {150, 240, entry}, {520, 180, kBlack}});
    ExpectPixels(10, {{150, 120, entry}, {150, 180, lit(63)}, {150, 240, entry}});
    ExpectPixels(11, {{150, 180, lit(127)}});
    ExpectPixels(13, {{150, 120, entry}, {150, 180, kWhite}, {150, 240, entry}});
    ExpectPixels(14, {{150, 180, kWhite}});
    // Away from the menu it fades out one step per pass.
    ExpectPixels(20, {{150, 180, lit(191)}});
    ExpectPixels(21, {{150, 180, lit(127)}});
    ExpectPixels(24, {{150, 120, entry}, {150, 180, entry}, {150, 240, entry}});
    // A click on the second entry takes its branch.
    ExpectPixels(30, {{520, 180, kWhite}, {150, 180, kWhite}, {150, 120, entry}});
}

TEST_F(ButtonGamesTest, NumberDisplayCountsToItsValue) {
    // Digit cells of 16 x 24, each digit in a colour of its own.
    auto digit_colour = [](int digit) {
        return static_cast<std::uint32_t>((25 * digit + 20) << 16 | (200 - 15 * digit) << 8 |
                                          (240 - 20 * digit));
    };
    folder.Write("image/digits.bmp",
                 MakeBmpFrom(160, 24, [&digit_colour](int x, int) { return digit_colour(x / 16); }));
    WriteScript(
        "LIB Pirrelt.dll\n"
        "NUMDRAW score\nscore\n load digits.bmp 16 24\n add_obj 0\n pos 300 100\n num_set 1234 50\nend\n"
        "exit\n");
    const RunResult result = Run(60, {1, 25, 50, 60}, "");
    ASSERT_EQ(result.exit_status, 0) << result.error_output;
    // Four positions with their cells ending at x 300: 236, 252, 268, 284.
    auto shows = [&](int frame, const char* digits) {
        std::vector<Probe> probes;
        for (int position = 0; position < 4; ++position) {
            const char digit = digits[position];
            probes.push_back(
                {236 + 16 * position + 8, 112, digit == '.' ? kBlack : digit_colour(digit - '0')});
        }
        probes.push_back({300 + 4, 112, kBlack});
        ExpectPixels(frame, probes);
    };
    shows(1, "..24");  // 1234 * 1 / 50
    shows(25, ".617");
    shows(50, "1234");
    shows(60, "1234");
}

}  // namespace
}  // namespace EndToEnd
