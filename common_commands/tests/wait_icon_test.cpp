/*
 * Checks WaitIcon in two ways: which cell it shows after each Update, and where and how it draws.
 * CellRuns turns per-call cells into runs. SetCells feeds argument text to the icon through a
 * ScriptText, and several sets are applied in order to one icon. The draw test loads a generated
 * bitmap into a scratch folder. It then goes through SetImage, SetPos, ScaleToWidth and Draw, and
 * reads the quad the fake host's device records.
 */
#include "text/wait_icon.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugin_test_support.h"

namespace Pirrelt {
namespace {

// The cell shown after each of `calls` updates, run-length coded as
// {cell, calls}.
std::vector<std::pair<int, int>> CellRuns(WaitIcon& icon, int calls) {
    std::vector<std::pair<int, int>> runs;
    for (int i = 0; i < calls; ++i) {
        // Update is expected to return false on every call in every case here.
        EXPECT_FALSE(icon.Update());
        const int cell = icon.GetImage();
        // A new run starts only when the cell changes, so cells 0, 0, 1 give {{0, 2}, {1, 1}}.
        if (runs.empty() || runs.back().first != cell) runs.push_back({cell, 0});
        ++runs.back().second;
    }
    return runs;
}

void SetCells(WaitIcon& icon, const std::string& arguments) {
    Lorquin::Testing::ScriptText script(arguments);
    // line() is called on the script before the icon reads it, as the draw test also does.
    script.line();
    icon.SetCells(script);
}

TEST(WaitIconTest, CellsCycleForever) {
    using Runs = std::vector<std::pair<int, int>>;
    struct Case {
        const char* name;
        std::vector<std::string> sets;
        int calls;
        Runs runs;
    };
    const Case cases[] = {
        {"4 cells of 10 frames",
         {"4 10"},
         21 + 44 + 11,
         {{0, 21}, {1, 11}, {2, 11}, {3, 11}, {0, 11}, {1, 11}}},
        {"a second wait_set appends",
         {"3 10", "2 20"},
         21 + 11 + 21 + 21 + 11 + 11,
         {{0, 21}, {1, 11}, {2, 21}, {0, 21}, {1, 11}, {0, 11}}},
        {"one cell", {"1 5"}, 50, {{0, 50}}},
        {"0 frames changes every call", {"3 0"}, 6, {{0, 1}, {1, 1}, {2, 1}, {0, 1}, {1, 1}, {2, 1}}},
        {"no arguments adds nothing", {""}, 10, {{0, 10}}},
        {"more than eight cells keeps eight",
         {"2000000000 0"},
         10,
         {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {0, 1}, {1, 1}}},
    };
    // Each case gets a fresh icon, so cells from one case never carry into the next.
    for (const Case& c : cases) {
        // Failures are labelled with the case name.
        SCOPED_TRACE(c.name);
        WaitIcon icon;
        for (const std::string& arguments : c.sets) SetCells(icon, arguments);
        EXPECT_EQ(CellRuns(icon, c.calls), c.runs);
    }
}

TEST(WaitIconTest, DrawnAtTheOwnersPlaceAndWidth) {
    pirrelt_test::FakeHost host;
    Lorquin::Testing::PublishedTables tables;
    Lorquin::Testing::ScratchFolder folder;
    Lorquin::Testing::CurrentFolder in_folder{folder.Path()};
    folder.Write("image/mark.bmp", Fennisk::Testing::MakeBmp(120, 60, 0xFFFFFF));
    WaitIcon icon;
    Lorquin::Testing::ScriptText script("mark.bmp 60 60");
    script.line();
    icon.SetImage(script);
    icon.SetPos({100, 200});
    // A 60-wide cell scaled to width 30 gives 30 / 60 = 0.5, on both axes.
    icon.ScaleToWidth(30);
    EXPECT_FLOAT_EQ(icon.GetScale().x, 0.5f);
    EXPECT_FLOAT_EQ(icon.GetScale().y, 0.5f);
    icon.Draw();
    ASSERT_EQ(host.device.draws.size(), 1u);
    const auto& quad = host.device.draws[0];
    // A 60 x 60 cell at half size, about the cell's centre.
    EXPECT_FLOAT_EQ(quad.vertices[1].x, 115);
    // The cell's centre is the position plus half of 60, so (130, 230). Half size leaves 15 each
    // side, giving 115 to 145 in x and 215 at the top in y.
    EXPECT_FLOAT_EQ(quad.vertices[1].y, 215);
    EXPECT_FLOAT_EQ(quad.vertices[2].x, 145);
    // Drawn opaque white, so the image's own colours are not tinted.
    EXPECT_EQ(quad.vertices[1].diffuse, 0xFFFFFFFFu);

    // A cell width of 0 would divide by zero: the mark keeps scale 1 and
    // draws nothing.
    Lorquin::Testing::ScriptText zero("mark.bmp 0 0");
    zero.line();
    icon.SetImage(zero);
    icon.ScaleToWidth(30);
    EXPECT_FLOAT_EQ(icon.GetScale().x, 1.0f);
    // Earlier draws are cleared so the check sees only what the zero-width mark draws.
    host.device.draws.clear();
    icon.Draw();
    EXPECT_TRUE(host.device.draws.empty());
}

}  // namespace
}  // namespace Pirrelt
