/*
 * Tests the plug-in's entry points. These are the keyword table that maps script keywords to
 * object factories, the case-blind lookup through FindObjectFactory, the count and area setters,
 * the request function installed in the graphics library, and the per-frame reset done by
 * BeginFrame. Tests that make objects or ask the host build a FakeHost first. The table ends at a
 * row whose keyword is null.
 */
#include "plugin/entry_points.h"

#include <cstring>
#include <memory>
#include <string>

#include <fennisk/set_request.h>
#include <gtest/gtest.h>
#include <quenmoor_host/request_answers.h>

#include "plugin/object_factories.h"
#include "shared/plugin_globals.h"
#include "plugin_test_support.h"
#include "objects/polygon_object.h"
#include "objects/screen_object.h"

namespace Pirrelt {
namespace {

// Only ASCII A to Z are lowered, so the lower-case form used in the lookup does not depend on the
// locale.
std::string Lower(const char* text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

TEST(EntryPointsTest, KeywordTableHoldsTheTwelveKeywordsInOrder) {
    const char* const expected[] = {"OBJECT",  "POLYGON", "BUTTON",   "PATTERN", "OBUTTON", "PBUTTON",
                                    "TEXTBOX", "TBUTTON", "TEXTDRAW", "NUMDRAW", "KEYMAP",  "KEYMAPDEF"};
    // row walks type_list in step with expected. After the loop it points one past the twelfth
    // row.
    int row = 0;
    for (const char* keyword : expected) {
        SCOPED_TRACE(keyword);
        ASSERT_NE(type_list[row].keyword, nullptr);
        EXPECT_STREQ(type_list[row].keyword, keyword);
        // Any mixture of case finds the row's own factory.
        std::string upper = keyword;
        std::string lower = Lower(keyword);
        // mixed takes its first letter from the upper form and the rest from the lower one, for
        // example "Keymapdef".
        std::string mixed = lower;
        mixed[0] = upper[0];
        // The strings are not const, so data() yields the char* handed to FindObjectFactory.
        EXPECT_EQ(FindObjectFactory(upper.data()), type_list[row].factory);
        EXPECT_EQ(FindObjectFactory(lower.data()), type_list[row].factory);
        EXPECT_EQ(FindObjectFactory(mixed.data()), type_list[row].factory);
        ++row;
    }
    // The row after the twelfth must be the terminator, so a keyword added to or dropped from the
    // table fails here.
    EXPECT_EQ(type_list[row].keyword, nullptr);
}

TEST(EntryPointsTest, ObjectAndPolygonKeywordsMakeTheirClasses) {
    pirrelt_test::FakeHost host;
    char object_word[] = "object";
    char polygon_word[] = "Polygon";
    ObjectFactory make_object = FindObjectFactory(object_word);
    ObjectFactory make_polygon = FindObjectFactory(polygon_word);
    ASSERT_NE(make_object, nullptr);
    ASSERT_NE(make_polygon, nullptr);

    std::unique_ptr<Lorquin::vynDefault> first(make_object());
    std::unique_ptr<Lorquin::vynDefault> second(make_object());
    std::unique_ptr<Lorquin::vynDefault> polygon(make_polygon());
    // Two calls of one factory must give two distinct objects. The casts below show that each row
    // builds its concrete class.
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(dynamic_cast<ScreenObject*>(first.get()), nullptr);
    EXPECT_NE(dynamic_cast<PolygonObject*>(polygon.get()), nullptr);
}

TEST(EntryPointsTest, WordsOutsideTheTableFindNothing) {
    // A prefix, a longer word, a leading or trailing space and the empty word all miss, so the
    // match covers the whole word and nothing is trimmed.
    const char* const words[] = {"NAME", "", "OBJ", "OBJECTS", "KEYMAPD", " OBJECT", "OBJECT "};
    for (const char* word : words) {
        SCOPED_TRACE(std::string("\"") + word + "\"");
        std::string text = word;
        EXPECT_EQ(FindObjectFactory(text.data()), nullptr);
    }
    // A null word must be answered with null.
    EXPECT_EQ(FindObjectFactory(nullptr), nullptr);
}

TEST(EntryPointsTest, PluginAsksForNoVariables) {
    std::int32_t block[4] = {1, 2, 3, 4};
    char text[32] = "kept";
    // Repeated three times: the counts stay 0 whatever area was handed over before, and block and
    // text are checked afterwards to show nothing was written into them.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(GetDataCount(), 0);
        EXPECT_EQ(GetTextCount(), 0);
        SetDataArea(block);
        SetTextArea(text);
        SetDataArea(nullptr);
        SetTextArea(nullptr);
    }
    EXPECT_EQ(block[0], 1);
    EXPECT_STREQ(text, "kept");
    Reserved();
}

// The plug-in's objects ask the request function the graphics library keeps.
TEST(EntryPointsTest, RequestFunctionReachesTheGraphicsLibrary) {
    pirrelt_test::FakeHost host;
    ASSERT_NE(Fennisk::InstalledRequest(), nullptr);
    // The device and the width of 640 must be this FakeHost's own answers, reached through the
    // function the graphics library holds.
    EXPECT_EQ(AskHost<REQUEST_DEVICE>(Fennisk::InstalledRequest()), &host.device);
    EXPECT_EQ(*AskHost<REQUEST_WIDTH>(Fennisk::InstalledRequest()), 640);
}

TEST(EntryPointsTest, BeginFrameForgetsTheMouseOwnerAndTheContainerTexture) {
    Fennisk::vynTexture texture;
    g_MouseOwned = true;
    g_PatternTexture = &texture;
    // Both globals are cleared, so each frame starts with no object owning the mouse and no
    // container texture lent out.
    BeginFrame();
    EXPECT_FALSE(g_MouseOwned);
    EXPECT_EQ(g_PatternTexture, nullptr);
}

}  // namespace
}  // namespace Pirrelt
