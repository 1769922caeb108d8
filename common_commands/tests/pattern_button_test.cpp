#include "patterns/pattern_button.h"

#include <string>
#include <vector>

#include <fennisk/vyn_texture.h>
#include <gtest/gtest.h>
#include <lorquin/flag_list.h>
#include <lorquin/shared_state.h>

#include "plugin/entry_points.h"
#include "pattern_test_support.h"
#include "plugin_test_support.h"

namespace Pirrelt {
namespace {

using pirrelt_test::DrawnCell;
using pirrelt_test::DrawnCells;
using pirrelt_test::RunBlock;

class PatternButtonTest : public ::testing::Test {
protected:
    PatternButtonTest() {
        SetScriptIndex(nullptr);
        host.device.InitState();
        host.device.BeginScene();
        host.device.BeginSprite();
    }
    ~PatternButtonTest() override { SetScriptIndex(nullptr); }

    // A 256 x 256 picture of 64 x 32 cells (four a row).
    void GivePicture(PatternButton& menu) {
        ASSERT_TRUE(menu.tex.CreateTexture(256, 256, Fennisk::TEXTURE_FORMAT_A8R8G8B8));
        menu.tex.width = 64;
        menu.tex.height = 32;
    }

    // One update pass and the frame drawn after it.
    std::vector<DrawnCell> Frame(PatternButton& menu, std::uint32_t flags = 0) {
        SetScriptIndex(nullptr);
        GetFlagList().flags = flags;
        BeginFrame();
        menu.Update();
        host.device.draws.clear();
        menu.Draw();
        return DrawnCells(host.device, 64, 32);
    }

    std::string Pending() {
        const char* pending = GetScriptIndex();
        return pending ? pending : "";
    }

    Lorquin::Testing::PublishedTables tables;
    pirrelt_test::FakeHost host;
};

// A menu of three entries one under the other, each a cell of its own with
// its highlight in the next cell.
const char* const kMenu = "add_obj 0\npos 100 100\nlink first\nbutton_speed 4\n"
                          "add_obj 2\npos 100 140\nlink second\nbutton_speed 4\n"
                          "add_obj 4\npos 100 180\nlink third\non_mouse third_rest\nbutton_speed 1\n";

TEST_F(PatternButtonTest, EntryUnderTheCursorFadesInItsHighlight) {
    PatternButton menu;
    GivePicture(menu);
    ASSERT_EQ(RunBlock(menu, kMenu), std::vector<bool>(13, true));
    host.mouse.x = 120;
    host.mouse.y = 150;  // over the second entry

    const std::uint8_t fade_in[] = {63, 127, 191, 255, 255};
    for (std::uint8_t alpha : fade_in) {
        const std::vector<DrawnCell> cells = Frame(menu);
        ASSERT_EQ(cells.size(), 4u);
        EXPECT_EQ(cells[0].cell, 0);
        EXPECT_EQ(cells[1].cell, 2);
        EXPECT_EQ(cells[1].alpha, 255);
        EXPECT_EQ(cells[2].cell, 3);  // the highlight, over its entry
        EXPECT_FLOAT_EQ(cells[2].top, 140.0f);
        EXPECT_EQ(cells[2].alpha, alpha);
        EXPECT_EQ(cells[3].cell, 4);
    }
    host.mouse.x = 500;
    host.mouse.y = 10;
    const std::uint8_t fade_out[] = {191, 127, 63};
    for (std::uint8_t alpha : fade_out) {
        const std::vector<DrawnCell> cells = Frame(menu);
        ASSERT_EQ(cells.size(), 4u);
        EXPECT_EQ(cells[2].cell, 3);
        EXPECT_EQ(cells[2].alpha, alpha);
    }
    EXPECT_EQ(Frame(menu).size(), 3u);  // faded out: no highlight drawn
}

TEST_F(PatternButtonTest, ClickAndRestAskForTheEntrysLabels) {
    PatternButton menu;
    GivePicture(menu);
    RunBlock(menu, kMenu);
    host.mouse.x = 164;
    host.mouse.y = 212;  // bottom-right corner of the third entry
    Frame(menu, Lorquin::FLAG_CLICK);
    EXPECT_EQ(Pending(), "third");
    // The label handed over is the item's own, and stays where it is while
    // the script appends more entries.
    const char* lent = GetScriptIndex();
    RunBlock(menu,
             "add_obj 6\nadd_obj 6\nadd_obj 6\nadd_obj 6\nadd_obj 6\nadd_obj 6\nadd_obj 6\nadd_obj 6\n");
    for (int i = 0; i < 200; ++i) RunBlock(menu, "add_obj 8\n");
    EXPECT_STREQ(lent, "third");
    EXPECT_EQ(lent, menu.ItemAt(2).Link());

    host.mouse.x = 120;
    host.mouse.y = 190;
    Frame(menu);
    EXPECT_EQ(Pending(), "third_rest");  // rested since the click pass
    host.mouse.x = 600;
    host.mouse.y = 400;
    Frame(menu, Lorquin::FLAG_CLICK);
    EXPECT_EQ(Pending(), "");
}

TEST_F(PatternButtonTest, OverlappingEntriesTheEarliestTakesTheMouseTheLatestIsOnTop) {
    PatternButton menu;
    GivePicture(menu);
    RunBlock(menu, "add_obj 0\npos 0 0\nlink lower\nadd_obj 4\npos 10 10\nlink upper\n");
    host.mouse.x = 30;
    host.mouse.y = 20;
    const std::vector<DrawnCell> cells = Frame(menu, Lorquin::FLAG_CLICK);
    EXPECT_EQ(Pending(), "lower");
    EXPECT_TRUE(menu.ItemAt(0).Hovered());
    EXPECT_FALSE(menu.ItemAt(1).Hovered());
    // Entry 0 with its highlight (speed 1: full at once), then entry 1.
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0].cell, 0);
    EXPECT_EQ(cells[1].cell, 1);
    EXPECT_EQ(cells[2].cell, 4);
}

TEST_F(PatternButtonTest, HighlightNeverExceedsTheEntrysAlpha) {
    struct Case {
        const char* what;
        const char* block;
        int hovered_passes;
        const char* afterwards;  // run after the passes, before drawing
        int expected_draws;      // entry, plus its highlight when it shows
        std::uint8_t highlight_alpha;
    };
    const Case cases[] = {
        {"speed 0: no steps, no highlight", "button_speed 0\n", 3, "", 1, 0},
        {"speed missing reads as 0", "button_speed\n", 3, "", 1, 0},
        // Level 6 of 8, then the speed drops to 2: full, never more.
        {"speed lowered below the level", "button_speed 8\n", 6, "button_speed 2\n", 2, 200},
        {"speed dropped to 0 half way", "button_speed 8\n", 4, "button_speed 0\n", 1, 0},
        {"negative speed shows at once", "button_speed -3\n", 1, "", 2, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PatternButton menu;
        GivePicture(menu);
        RunBlock(menu, std::string("add_obj 0\nalpha 200\n") + c.block);
        host.mouse.x = 10;
        host.mouse.y = 10;
        for (int i = 0; i < c.hovered_passes; ++i) Frame(menu);
        RunBlock(menu, c.afterwards);
        host.device.draws.clear();
        menu.Draw();
        const std::vector<DrawnCell> cells = DrawnCells(host.device, 64, 32);
        ASSERT_EQ(static_cast<int>(cells.size()), c.expected_draws);
        EXPECT_EQ(cells[0].alpha, 200);
        if (c.expected_draws == 2) {
            EXPECT_EQ(cells[1].cell, 1);
            EXPECT_EQ(cells[1].alpha, c.highlight_alpha);
        }
    }
}

TEST_F(PatternButtonTest, MenuWithoutPictureDrawsNothingButStillReacts) {
    PatternButton menu;
    RunBlock(menu, "add_obj 0\nlink chosen\n");
    // No picture: the cell size is 0, so the entry reacts on its position only.
    host.mouse.x = 0;
    host.mouse.y = 0;
    EXPECT_TRUE(Frame(menu, Lorquin::FLAG_CLICK).empty());
    EXPECT_EQ(Pending(), "chosen");
    host.mouse.x = 1;
    host.mouse.y = 0;
    EXPECT_TRUE(Frame(menu, Lorquin::FLAG_CLICK).empty());
    EXPECT_EQ(Pending(), "");
}

TEST_F(PatternButtonTest, FactoryMakesAMenu) {
    std::string keyword = "pbutton";
    ObjectFactory factory = FindObjectFactory(keyword.data());
    ASSERT_NE(factory, nullptr);
    std::unique_ptr<Lorquin::vynDefault> object(factory());
    EXPECT_NE(dynamic_cast<PatternButton*>(object.get()), nullptr);
}

}  // namespace
}  // namespace Pirrelt
