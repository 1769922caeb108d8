/*
 * Tests PatternObject as a container of items. add_obj appends an item and selects it, sel_obj
 * moves the selection with clamping, and item statements go to the selected item. Each item draws
 * its cell from its own container's texture. Update runs the items, returns whether any is still
 * animating, and lends the container's texture through g_PatternTexture. The fixture readies the
 * recording device for sprite drawing, so Draw has a scene to record into.
 */
#include "base/item_container.h"

#include <memory>
#include <string>
#include <vector>

#include <fennisk/vyn_texture.h>
#include <gtest/gtest.h>

#include "plugin/entry_points.h"
#include "patterns/pattern_object.h"
#include "pattern_test_support.h"
#include "plugin_test_support.h"

namespace Pirrelt {
namespace {

using pirrelt_test::DrawnCell;
using pirrelt_test::DrawnCells;
using pirrelt_test::RunBlock;

class ItemContainerTest : public ::testing::Test {
protected:
    ItemContainerTest() {
        host.device.InitState();
        host.device.BeginScene();
        host.device.BeginSprite();
    }

    // A 256x256 texture is created, then width and height are set to the cell size the items draw
    // at, not the texture's size.
    void GivePicture(PatternObject& pattern, int cell_width, int cell_height) {
        ASSERT_TRUE(pattern.tex.CreateTexture(256, 256, Fennisk::TEXTURE_FORMAT_A8R8G8B8));
        pattern.tex.width = cell_width;
        pattern.tex.height = cell_height;
    }

    // Which item (by its index) the container talks to now, or -1.
    static int SelectedIndex(PatternObject& pattern) {
        // Compares addresses, so the index is that of the very item Selected returns. The result
        // is -1 when none matches.
        for (std::size_t i = 0; i < pattern.ItemCount(); ++i) {
            if (&pattern.ItemAt(i) == pattern.Selected()) return static_cast<int>(i);
        }
        return -1;
    }

    Lorquin::Testing::PublishedTables tables;
    pirrelt_test::FakeHost host;
};

TEST_F(ItemContainerTest, SelectionFollowsAddAndSel) {
    struct Case {
        const char* what;
        const char* block;
        int selected;
    };
    // sel_obj clamps: 5 with three items selects the last, while -1 and a missing number select
    // the first. %4 reads integer variable 4, set to 1 below.
    const Case cases[] = {
        {"new container selects nothing", "", -1},
        {"sel_obj on an empty container selects nothing", "sel_obj 0\nsel_obj 3\n", -1},
        {"add_obj selects the new item", "add_obj 1\nadd_obj 2\nadd_obj 3\n", 2},
        {"sel_obj by index", "add_obj 1\nadd_obj 2\nadd_obj 3\nsel_obj 1\n", 1},
        {"past the last selects the last", "add_obj 1\nadd_obj 2\nadd_obj 3\nsel_obj 5\n", 2},
        {"negative selects the first", "add_obj 1\nadd_obj 2\nadd_obj 3\nsel_obj -1\n", 0},
        {"missing index selects the first", "add_obj 1\nadd_obj 2\nadd_obj 3\nsel_obj\n", 0},
        {"index from a variable", "add_obj 1\nadd_obj 2\nadd_obj 3\nsel_obj %4\n", 1},
        {"add_obj after sel_obj selects the new one", "add_obj 1\nadd_obj 2\nsel_obj 0\nadd_obj 3\n", 2},
    };
    tables.Integer(4) = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PatternObject pattern;
        const std::vector<bool> handled = RunBlock(pattern, c.block);
        // Every statement must be taken, including sel_obj on an empty container.
        EXPECT_EQ(handled, std::vector<bool>(handled.size(), true));
        EXPECT_EQ(SelectedIndex(pattern), c.selected);
    }
}

TEST_F(ItemContainerTest, ItemWordsGoToTheSelectedItemOrAreRefused) {
    PatternObject pattern;
    // Before any item, item words are not taken.
    EXPECT_EQ(RunBlock(pattern, "pos 5 5\nsel_obj 0\nimage 3\nunknown\n"),
              (std::vector<bool>{false, true, false, false}));
    // pos after add_obj 7 goes to the first item, and alpha after the bare add_obj goes to the
    // second. scall after sel_obj 0 goes back to the first.
    RunBlock(pattern, "add_obj 7\npos 10 20\nadd_obj\nalpha 128\nsel_obj 0\nscall 2 3\n");
    ASSERT_EQ(pattern.ItemCount(), 2u);
    PatternItem& first = pattern.ItemAt(0);
    PatternItem& second = pattern.ItemAt(1);
    EXPECT_EQ(first.GetImage(), 7);
    EXPECT_FLOAT_EQ(first.GetPos().x, 10.0f);
    EXPECT_FLOAT_EQ(first.GetScale().y, 3.0f);
    // An untouched alpha stays at 255.
    EXPECT_EQ(first.GetAlpha(), 255);
    // "add_obj" without a number shows cell 0.
    EXPECT_EQ(second.GetImage(), 0);
    EXPECT_EQ(second.GetAlpha(), 128);
    EXPECT_FLOAT_EQ(second.GetPos().x, 0.0f);
    // A word neither the container nor the item knows is refused.
    EXPECT_EQ(RunBlock(pattern, "link x\n"), std::vector<bool>{false});
}

TEST_F(ItemContainerTest, ItemsDrawTheirCellsWithTheirOwnContainersPicture) {
    PatternObject left;
    PatternObject right;
    GivePicture(left, 32, 32);
    GivePicture(right, 64, 64);
    RunBlock(left, "add_obj 5\npos 0 0\nadd_obj 1\npos 40 0\n");
    RunBlock(right, "add_obj 3\npos 100 100\n");

    host.device.draws.clear();
    left.Draw();
    right.Draw();
    // Three draws: two items from left and one from right, each using its own container's texture.
    ASSERT_EQ(host.device.draws.size(), 3u);
    const std::vector<DrawnCell> small = DrawnCells(host.device, 32, 32);
    EXPECT_EQ(small[0].texture, left.tex.texture.get());
    EXPECT_EQ(small[0].cell, 5);
    // Cell 5 at x 0 with cells 32 wide ends at x 32. The right item at x 100 with cells 64 wide
    // ends at 164.
    EXPECT_FLOAT_EQ(small[0].right, 32.0f);
    EXPECT_EQ(small[1].texture, left.tex.texture.get());
    EXPECT_EQ(small[1].cell, 1);
    EXPECT_FLOAT_EQ(small[1].left, 40.0f);
    const std::vector<DrawnCell> large = DrawnCells(host.device, 64, 64);
    EXPECT_EQ(large[2].texture, right.tex.texture.get());
    EXPECT_EQ(large[2].cell, 3);
    EXPECT_FLOAT_EQ(large[2].right, 164.0f);
}

TEST_F(ItemContainerTest, EmptyOrPicturelessPatternDrawsNothingButLendsItsTexture) {
    PatternObject pattern;
    // With no items Update returns false, yet it still points g_PatternTexture at this container's
    // texture.
    EXPECT_FALSE(pattern.Update());
    EXPECT_EQ(g_PatternTexture, &pattern.tex);
    // BeginFrame clears g_PatternTexture, and Draw sets it again.
    BeginFrame();
    pattern.Draw();
    EXPECT_EQ(g_PatternTexture, &pattern.tex);
    RunBlock(pattern, "add_obj 0\nadd_obj 1\n");
    pattern.Draw();
    // Items of a container without a picture record no draws.
    EXPECT_TRUE(host.device.draws.empty());
}

TEST_F(ItemContainerTest, FlipBookStepsThroughTheCellsAndKeepsTheContainerBusy) {
    PatternObject pattern;
    GivePicture(pattern, 32, 32);
    // image_add 4 4 gives the first item a flip-book. The second item, on cell 9, has none.
    RunBlock(pattern, "add_obj 0\nimage_add 4 4\nadd_obj 9\n");
    std::vector<int> shown;
    std::vector<bool> busy;
    for (int pass = 0; pass < 6; ++pass) {
        BeginFrame();
        busy.push_back(pattern.Update());
        host.device.draws.clear();
        pattern.Draw();
        shown.push_back(DrawnCells(host.device, 32, 32).at(0).cell);
        // The second item stands still all along.
        EXPECT_EQ(DrawnCells(host.device, 32, 32).at(1).cell, 9);
    }
    // The cell advances 1, 2, 3, 4, one per Update, then holds at 4. Update returns true for five
    // passes, one more than the pass that first shows 4, and false on the sixth.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 4, 4}));
    EXPECT_EQ(busy, (std::vector<bool>{true, true, true, true, true, false}));
}

TEST_F(ItemContainerTest, LoadGoesToTheContainerEvenWithAnItemSelected) {
    Lorquin::Testing::ScratchFolder folder;
    Lorquin::Testing::CurrentFolder in_folder{folder.Path()};
    folder.Write("image/cells.bmp", Fennisk::Testing::MakeBmp(128, 64, 0x3366CC));
    PatternObject pattern;
    // load is taken by the container even though add_obj left item 0 selected.
    EXPECT_EQ(RunBlock(pattern, "add_obj 2\nload cells.bmp 32 16\n"), (std::vector<bool>{true, true}));
    EXPECT_NE(pattern.tex.texture, nullptr);
    EXPECT_EQ(pattern.tex.width, 32);
    EXPECT_EQ(pattern.tex.height, 16);
    // The item's size is its container's cell while the container runs it.
    pattern.Update();
    EXPECT_FLOAT_EQ(pattern.ItemAt(0).GetSize().x, 32.0f);
    EXPECT_FLOAT_EQ(pattern.ItemAt(0).GetSize().y, 16.0f);
}

TEST_F(ItemContainerTest, FactoryMakesAPattern) {
    // Mixed case, which the factory lookup accepts.
    std::string keyword = "Pattern";
    ObjectFactory factory = FindObjectFactory(keyword.data());
    ASSERT_NE(factory, nullptr);
    std::unique_ptr<Lorquin::vynDefault> object(factory());
    EXPECT_NE(dynamic_cast<PatternObject*>(object.get()), nullptr);
}

}  // namespace
}  // namespace Pirrelt
