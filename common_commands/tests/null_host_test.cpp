// A host may answer a request with nothing: before it is ready, or a host
// other than our player. Every object kind must then go through its block,
// its updates and its draws without reading through a null answer.

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <lorquin/flag_list.h>
#include <lorquin/shared_state.h>
#include <lorquin/vyn_default.h>

#include "objects/polygon_object.h"
#include "plugin/entry_points.h"
#include "plugin_test_support.h"

namespace Pirrelt {
namespace {

using pirrelt_test::RunBlock;

void* AnswerNothing(int) { return nullptr; }

class NullHostTest : public ::testing::Test {
protected:
    NullHostTest() {
        SetPluginRequest(&AnswerNothing);
        SetScriptIndex(nullptr);
    }
    ~NullHostTest() override {
        SetScriptIndex(nullptr);
        SetPluginRequest(nullptr);
    }

    Lorquin::Testing::PublishedTables tables;
};

TEST_F(NullHostTest, EveryObjectKindTakesItsBlockUpdatesAndDrawsWithoutAnswers) {
    struct Case {
        const char* keyword;
        const char* block;
    };
    // Each block gives the object what makes it ask the host: a place under
    // the (missing) mouse, links a click would take, bound keys with glides.
    const Case cases[] = {
        {"OBJECT", "pos 0 0\nload pic.bmp 4 4\n"},
        {"POLYGON", "pos 0 0\n"},
        {"BUTTON", "pos 0 0\nsize 640 480\nlink clicked\non_mouse resting\n"},
        {"PATTERN", "add_obj 2\nload cells.bmp 32 16\n"},
        {"OBUTTON", "pos 0 0\nlink clicked\non_mouse resting\n"},
        {"PBUTTON", "add_obj 0\npos 0 0\nlink clicked\n"},
        {"TEXTBOX", "pos 0 0\ntext_set ABC\n"},
        {"TBUTTON", "text_set Go\nlink clicked\nbox_size 640 480\npos 0 0\n"},
        {"TEXTDRAW", "text_set ABC\n"},
        {"NUMDRAW", "add_obj 12\npos 0 0\n"},
        {"KEYMAP", "ENTER clicked 10 10\n&SPACE SCREEN\nF1 SKIP\n"},
        {"KEYMAPDEF", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        std::string keyword = c.keyword;
        const ObjectFactory make = FindObjectFactory(keyword.data());
        ASSERT_NE(make, nullptr);
        std::unique_ptr<Lorquin::vynDefault> object(make());
        RunBlock(*object, c.block);
        // A click pass, a resting pass and a skipping pass, each drawn.
        for (const std::uint32_t flags : {Lorquin::FLAG_CLICK, 0u, Lorquin::FLAG_SKIP}) {
            GetFlagList().flags = flags;
            BeginFrame();
            object->Update();
            object->Draw();
            // No mouse, no keyboard: nothing was pointed at or pressed.
            EXPECT_EQ(GetScriptIndex(), nullptr);
        }
    }
    GetFlagList().flags = 0;
}

TEST_F(NullHostTest, ARectangleWithoutAScreenSizeCoversNothing) {
    PolygonObject polygon;
    const Vector2 size = polygon.GetSize();
    EXPECT_EQ(size.x, 0.0f);
    EXPECT_EQ(size.y, 0.0f);
}

}  // namespace
}  // namespace Pirrelt
