// Text objects as a script author sees them: games run through the built
// player, checked by the pixels of its screenshots.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <fennisk/testing/bmp_file.h>

#include "game_test.h"

namespace EndToEnd {
namespace {

using Fennisk::Testing::MakeBmpFrom;

int Level(std::uint32_t pixel) { return static_cast<int>(pixel & 0xFF); }

bool IsGrey(std::uint32_t pixel, int level, int tolerance = 2) {
    for (int shift : {16, 8, 0}) {
        const int channel = static_cast<int>((pixel >> shift) & 0xFF);
        if (channel < level - tolerance || channel > level + tolerance) return false;
    }
    return true;
}

class TextGamesTest : public GameTest {
protected:
    // Pixels brighter than `level` inside a rectangle.
    static int Lit(const Picture& picture, int left, int top, int right, int bottom, int level = 100) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) count += Level(picture.at(x, y)) > level;
        return count;
    }
};

TEST_F(TextGamesTest, TextBoxLettersShowTheirColourInsideADarkRing) {
    // A full-width black square, large, grey 100 over a background of 200.
    WriteScript("LIB Pirrelt.dll\n"
                "POLYGON back\nback\n color 200\n priority -1\nend\n"
                "TEXTBOX box\nbox\n pos 100 100\n text_size 60\n color 100\n text_set \x81\xA1\nend\n");
    const RunResult result = Run(2, {2});
    ASSERT_EQ(result.exit_status, 0) << result.error_output;
    const Picture picture = Shot(2);
    // The middle of the square is inked through: exactly the text colour.
    ASSERT_TRUE(IsGrey(picture.at(130, 132), 100)) << std::hex << picture.at(130, 132);
    // Walk right from the middle to the square's edge: past it, the shadow
    // (four pixels at height 60) darkens the background, then it is back.
    int edge = 130;
    while (edge < 200 && IsGrey(picture.at(edge, 132), 100)) ++edge;
    ASSERT_LT(edge, 170);
    EXPECT_LT(Level(picture.at(edge + 2, 132)), 60);
    EXPECT_TRUE(IsGrey(picture.at(edge + 12, 132), 200));
    EXPECT_TRUE(IsGrey(picture.at(50, 50), 200));
    EXPECT_TRUE(IsGrey(picture.at(400, 300), 200));
}

TEST_F(TextGamesTest, TypewriterRevealsASentenceThenAnimatesTheWaitMark) {
    // Wait mark: a red cell and a blue cell of 16 x 16.
    folder.Write("image/mark.bmp", MakeBmpFrom(32, 16, [](int x, int) -> std::uint32_t {
                     return x < 16 ? 0xFF0000 : 0x0000FF;
                 }));
    // あいうえお, one character every 4 updates: shown at frames 4, 8, 12,
    // 16, 20, the end mark at 24. The mark's cells change every 6 updates
    // after the first 11: red to 11, blue 12-17, red 18-23, blue 24-29, red
    // 30-35, blue 36-41.
    WriteScript("LIB Pirrelt.dll\n"
                "TEXTDRAW msg\nmsg\n pos 40 300\n text_speed 4\n wait_image mark.bmp 16 16\n wait_set 2 5\n"
                " text_set \x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8\nend\n");
    const RunResult result = Run(40, {3, 9, 21, 30, 36});
    ASSERT_EQ(result.exit_status, 0) << result.error_output;
    struct Step {
        int frame;
        int shown;
        std::uint32_t mark;  // 0: no mark yet
    };
    for (const Step& step :
         {Step{3, 0, 0}, Step{9, 2, 0}, Step{21, 5, 0}, Step{30, 5, 0xFF0000}, Step{36, 5, 0x0000FF}}) {
        SCOPED_TRACE("frame " + std::to_string(step.frame));
        const Picture picture = Shot(step.frame);
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE("character " + std::to_string(k));
            const int lit = Lit(picture, 40 + 30 * k, 300, 70 + 30 * k, 336);
            if (k < step.shown)
                EXPECT_GT(lit, 40);
            else
                EXPECT_EQ(lit, 0);
        }
        // The mark stands where the sixth character would go, 30 pixels
        // wide: its middle is at (190 + 8, 300 + 8) about the cell's centre.
        const std::uint32_t middle = picture.at(198, 308) & 0xFFFFFF;
        if (step.mark == 0)
            EXPECT_EQ(middle, 0u);
        else
            EXPECT_EQ(middle, step.mark);
    }
}

TEST_F(TextGamesTest, AClickContinuesToTheNextText) {
    // The first text stops the script; an invisible button lets it go on at
    // the next click once the text is complete.
    WriteScript("LIB Pirrelt.dll\n"
                "BUTTON next\nnext\n alpha 0\n link !click\nend\n"
                "TEXTDRAW msg\nmsg\n pos 40 300\n text_speed 2\nend\n"
                "msg \x82\xA0\x82\xA2\x82\xA4\n"
                "msg \x82\xA6\n"
                "msg +\x82\xA8\n");
    const RunResult result = Run(60, {20, 40, 60},
                                 "30 mouse move 320 240\n"
                                 "30 mouse down left\n"
                                 "31 mouse up left\n"
                                 "45 mouse down left\n"
                                 "46 mouse up left\n");
    ASSERT_EQ(result.exit_status, 0) << result.error_output;
    const Picture before = Shot(20);
    EXPECT_GT(Lit(before, 40, 300, 70, 336), 40);
    EXPECT_GT(Lit(before, 100, 300, 130, 336), 40);
    // After the first click: one new character in place of the three.
    const Picture after = Shot(40);
    EXPECT_GT(Lit(after, 40, 300, 70, 336), 40);
    EXPECT_EQ(Lit(after, 70, 300, 160, 336), 0);
    // After the second: appended behind it.
    const Picture appended = Shot(60);
    EXPECT_GT(Lit(appended, 40, 300, 70, 336), 40);
    EXPECT_GT(Lit(appended, 70, 300, 100, 336), 40);
    EXPECT_EQ(Lit(appended, 100, 300, 160, 336), 0);
}

}  // namespace
}  // namespace EndToEnd
