/*
 * Tests the number display, which draws an integer as a row of digit cells cut from its picture.
 * Statements go in through RunBlock to set the position, the largest value and the value. Drawn
 * then reads the recording device's quads back as cell numbers and left edges. The fixture opens a
 * scene and a sprite batch before any draw, and PublishedTables supplies the integers that "%n"
 * words read. The cases cover right alignment, the digit count taken from num_max, the tracks each
 * cell carries, a display without a picture, num_set counting, the keyframe limit and the plug-in
 * factory.
 */
#include "numbers/num_draw.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <fennisk/vyn_texture.h>
#include <gtest/gtest.h>

#include "plugin/entry_points.h"
#include "pattern_test_support.h"
#include "plugin_test_support.h"

namespace Pirrelt {
namespace {

using pirrelt_test::DrawnCell;
using pirrelt_test::DrawnCells;
using pirrelt_test::RunBlock;

class NumDrawTest : public ::testing::Test {
protected:
    // Every test draws inside this open scene and sprite batch on the fake host's recording
    // device.
    NumDrawTest() {
        host.device.InitState();
        host.device.BeginScene();
        host.device.BeginSprite();
    }

    // Digits 0 to 9 as 16 x 24 cells of a 256 x 256 picture.
    void GiveDigits(NumDraw& display) {
        // The picture is 256 x 256, and width and height then hold the 16 x 24 cell size, which
        // gives 16 cells a row; Drawn passes the same size to DrawnCells to turn texture
        // coordinates back into cell numbers.
        ASSERT_TRUE(display.tex.CreateTexture(256, 256, Fennisk::TEXTURE_FORMAT_A8R8G8B8));
        display.tex.width = 16;
        display.tex.height = 24;
    }

    std::vector<DrawnCell> Drawn(NumDraw& display) {
        // Cleared first so the returned cells come from this Draw alone.
        host.device.draws.clear();
        display.Draw();
        return DrawnCells(host.device, 16, 24);
    }

    // The row as the user sees it: each cell at its x, '.' for an empty
    // position between drawn ones.
    static std::string Show(const std::vector<DrawnCell>& cells) {
        // Each cell becomes "cell@left " with left truncated to an int, so a display that draws
        // nothing gives the empty string.
        std::string text;
        for (const DrawnCell& cell : cells)
            text += std::to_string(cell.cell) + "@" + std::to_string(static_cast<int>(cell.left)) + " ";
        return text;
    }

    Lorquin::Testing::PublishedTables tables;
    pirrelt_test::FakeHost host;
};

TEST_F(NumDrawTest, DigitsAreRightAlignedOnThePosition) {
    struct Case {
        const char* what;
        const char* block;  // after "add_obj" and "pos 200 50"
        const char* shown;  // cell@left of every drawn cell
    };
    // With pos 200 and 16-pixel cells, the leftmost of n positions is at 200 - 16n: four give 136,
    // five give 120 and nine give 56. Only the value's own digits are drawn, from its leading one.
    // The ten-digit case expects nine cells from 56, the first with cell number 20.
    const Case cases[] = {
        // Four positions from 136 to 199: the last digit's cell ends at 200.
        {"42 in the default four positions", "image 42\n", "4@168 2@184 "},
        {"a single digit", "image 7\n", "7@184 "},
        {"four digits fill every position", "image 9876\n", "9@136 8@152 7@168 6@184 "},
        {"inner zeros are drawn", "image 1005\n", "1@136 0@152 0@168 5@184 "},
        {"zero shows nothing", "image 0\n", ""},
        {"negative shows nothing", "image -25\n", ""},
        {"cut to the default largest value", "image 123456\n", "9@136 9@152 9@168 9@184 "},
        {"five positions", "num_max 99999\nimage 123456\n", "9@120 9@136 9@152 9@168 9@184 "},
        {"no positions", "num_max 0\nimage 5\n", ""},
        {"negative largest value shows 0", "num_max -50\nimage 42\n", ""},
        {"largest value of ten digits", "num_max 2000000000\nimage 2000000000\n",
         "20@56 0@72 0@88 0@104 0@120 0@136 0@152 0@168 0@184 "},
        {"value from a variable", "image %3\n", "3@168 1@184 "},
    };
    // Set once for all cases; the last case's "image %3" reads 31, drawn as cells 3 and 1.
    tables.Integer(3) = 31;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new display per case, so a num_max from one case never reaches the next.
        NumDraw display;
        GiveDigits(display);
        RunBlock(display, std::string("add_obj\npos 200 50\n") + c.block);
        EXPECT_EQ(Show(Drawn(display)), c.shown);
    }
}

TEST_F(NumDrawTest, StartsWithFourPositionsForItsLargestValue9999) {
    NumDraw display;
    // add_obj 1 makes item 0; its digit count follows num_max, so 9999 gives 4 and 99 gives 2.
    RunBlock(display, "add_obj 1\n");
    EXPECT_EQ(display.ItemAt(0).NumMax(), 9999);
    EXPECT_EQ(display.ItemAt(0).Digits(), 4);
    RunBlock(display, "num_max 99\n");
    EXPECT_EQ(display.ItemAt(0).Digits(), 2);
}

TEST_F(NumDrawTest, CellsCarryTheItemsTracksAndScaleAboutTheirOwnBox) {
    NumDraw display;
    GiveDigits(display);
    // With pos 100 and four positions, the two digits of 12 sit at 68 and 84; color 64 is expected
    // as the grey 0x404040, and alpha 128 on every cell.
    RunBlock(display, "add_obj 12\npos 100 10\nalpha 128\ncolor 64\nscall 2 2\n");
    const std::vector<DrawnCell> cells = Drawn(display);
    ASSERT_EQ(cells.size(), 2u);
    for (const DrawnCell& cell : cells) {
        EXPECT_EQ(cell.alpha, 128);
        EXPECT_EQ(cell.colour, 0x404040u);
        EXPECT_EQ(cell.texture, display.tex.texture.get());
    }
    // Boxes at 68 and 84, each 16 wide, scaled about its centre: overlapping.
    EXPECT_FLOAT_EQ(cells[0].left, 68.0f - 8.0f);
    EXPECT_FLOAT_EQ(cells[0].right, 68.0f + 16.0f + 8.0f);
    EXPECT_FLOAT_EQ(cells[1].left, 84.0f - 8.0f);
    EXPECT_FLOAT_EQ(cells[0].top, 10.0f - 12.0f);
}

TEST_F(NumDrawTest, DisplayWithoutPictureDrawsNothing) {
    NumDraw display;
    RunBlock(display, "add_obj 1234\n");
    // Update runs without a picture too.
    display.Update();
    EXPECT_TRUE(Drawn(display).empty());
    // Even with a cell size but no picture.
    display.tex.width = 16;
    display.tex.height = 24;
    EXPECT_TRUE(Drawn(display).empty());
}

TEST_F(NumDrawTest, NumSetCountsToTheValueAndKeepsTheDisplayBusy) {
    NumDraw display;
    GiveDigits(display);
    tables.Integer(2) = 500;
    // Item 0 starts at 100, drawn at 52, 68 and 84 because the leading of the four positions (36)
    // is unused; num_set asks for 500 over 4.
    RunBlock(display, "add_obj 100\npos 100 0\nnum_set %2 4\n");
    tables.Integer(2) = 7;  // read when the statement ran: 500 stays the target
    std::vector<std::string> shown{Show(Drawn(display))};
    std::vector<bool> busy;
    // Each pass starts a frame, updates, then draws.
    for (int pass = 0; pass < 6; ++pass) {
        BeginFrame();
        busy.push_back(display.Update());
        shown.push_back(Show(Drawn(display)));
    }
    // Four passes step 100 at a time up to 500; Update still reports busy on the fifth pass, which
    // leaves 500, and false from the sixth.
    EXPECT_EQ(busy, (std::vector<bool>{true, true, true, true, true, false}));
    EXPECT_EQ(shown, (std::vector<std::string>{"1@52 0@68 0@84 ", "2@52 0@68 0@84 ", "3@52 0@68 0@84 ",
                                               "4@52 0@68 0@84 ", "5@52 0@68 0@84 ", "5@52 0@68 0@84 ",
                                               "5@52 0@68 0@84 "}));
}

TEST_F(NumDrawTest, NinthKeyframeOfAnItemIsIgnored) {
    NumDraw display;
    GiveDigits(display);
    std::string block = "add_obj 0\npos 100 0\n";
    // Nine keyframes with time 0 for item 0, targets 1 to 9.
    for (int i = 1; i <= 9; ++i) block += "num_set " + std::to_string(i) + " 0\n";
    RunBlock(display, block);
    for (int pass = 0; pass < 20; ++pass) display.Update();
    // After enough passes the value rests at 8, so the ninth keyframe was never kept.
    EXPECT_EQ(display.ItemAt(0).GetImage(), 8);
}

TEST_F(NumDrawTest, FactoryMakesANumberDisplay) {
    std::string keyword = "numdraw";
    ObjectFactory factory = FindObjectFactory(keyword.data());
    ASSERT_NE(factory, nullptr);
    // The object comes back through its vynDefault base and is owned here; the cast checks the
    // concrete type the keyword makes.
    std::unique_ptr<Lorquin::vynDefault> object(factory());
    EXPECT_NE(dynamic_cast<NumDraw*>(object.get()), nullptr);
}

}  // namespace
}  // namespace Pirrelt
