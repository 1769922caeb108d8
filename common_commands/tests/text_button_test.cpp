#include "buttons/text_button.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <lorquin/shared_state.h>

#include "plugin/entry_points.h"
#include "plugin/object_factories.h"
#include "plugin_test_support.h"

namespace Pirrelt {
namespace {

using pirrelt_test::RunBlock;

class TextButtonTest : public testing::Test {
protected:
    pirrelt_test::FakeHost host;
    Lorquin::Testing::PublishedTables tables;

    void MoveMouse(int x, int y) {
        host.mouse.x = x;
        host.mouse.y = y;
    }

    // One update pass as the player runs it, then the drawn letters'
    // colour (the additive quad, the last of ten).
    std::uint32_t PassAndLetterColour(TextButton& button) {
        BeginFrame();
        button.Update();
        host.device.draws.clear();
        button.Draw();
        EXPECT_EQ(host.device.draws.size(), 10u);
        return host.device.draws.empty() ? 0 : host.device.draws.back().vertices[1].diffuse;
    }
};

TEST_F(TextButtonTest, LettersTakeTheSelectColourWhileTheButtonHoldsTheMouse) {
    TextButton button;
    RunBlock(button, "text_set OK\nselect_color 255 0 0\ntext_color 0 0 255\ncolor 128");
    // White until the first pass.
    host.device.draws.clear();
    button.Draw();
    EXPECT_EQ(host.device.draws.back().vertices[1].diffuse, 0xFFFFFFFFu);

    struct Step {
        int x, y;
        std::uint32_t colour;
    };
    const Step steps[] = {
        {10, 10, 0xFFFF0000u},    // over the letters
        {511, 511, 0xFFFF0000u},  // anywhere in the 512 x 512 box, letters or not
        {512, 512, 0xFFFF0000u},  // the edges belong to the box
        {513, 10, 0xFF0000FFu},   // outside: the text colour, not the grey track
        {100, 100, 0xFFFF0000u},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.x << ", " << step.y);
        MoveMouse(step.x, step.y);
        EXPECT_EQ(PassAndLetterColour(button), step.colour);
    }
    // A new text colour shows from the next pass on.
    MoveMouse(600, 10);
    RunBlock(button, "text_color 0 255 255");
    EXPECT_EQ(PassAndLetterColour(button), 0xFF00FFFFu);
}

TEST_F(TextButtonTest, OnlyTheFirstOfTwoOverlappingButtonsIsSelected) {
    TextButton top, below;
    RunBlock(top, "text_set A");
    RunBlock(below, "text_set B\npos 100 100");
    MoveMouse(200, 200);
    BeginFrame();
    top.Update();
    below.Update();
    host.device.draws.clear();
    top.Draw();
    below.Draw();
    ASSERT_EQ(host.device.draws.size(), 20u);
    EXPECT_EQ(host.device.draws[9].vertices[1].diffuse, 0xFF00FF00u);  // the default select colour
    EXPECT_EQ(host.device.draws[19].vertices[1].diffuse, 0xFFFFFFFFu);
}

TEST_F(TextButtonTest, ClickAsksForTheLinkLabel) {
    TextButton button;
    RunBlock(button, "text_set Go\nlink *next\nbox_size 100 40\npos 50 50");
    GetScriptIndex() = nullptr;
    MoveMouse(60, 60);
    GetFlagList().flags |= Lorquin::FLAG_CLICK;
    BeginFrame();
    button.Update();
    ASSERT_NE(GetScriptIndex(), nullptr);
    EXPECT_STREQ(GetScriptIndex(), "*next");
    // With box_size the hit rectangle is the box.
    GetScriptIndex() = nullptr;
    MoveMouse(151, 60);
    BeginFrame();
    button.Update();
    EXPECT_EQ(GetScriptIndex(), nullptr);
}

TEST_F(TextButtonTest, SelectColourWithoutNumbersIsBlack) {
    TextButton button;
    RunBlock(button, "text_set A\nselect_color");
    MoveMouse(1, 1);
    EXPECT_EQ(PassAndLetterColour(button), 0xFF000000u);
}

TEST(TextFactoriesTest, KeywordsMakeTheirTextObjects) {
    pirrelt_test::FakeHost host;
    for (const char* keyword : {"TEXTBOX", "tbutton", "TextDraw"}) {
        SCOPED_TRACE(keyword);
        const ObjectFactory factory = FindFactory(keyword);
        ASSERT_NE(factory, nullptr);
        Lorquin::vynDefault* object = factory();
        auto* base = dynamic_cast<ObjectBase*>(object);
        ASSERT_NE(base, nullptr);
        ASSERT_NE(base->GetTexture(), nullptr);
        // The surface comes with the first text; the box is 512 wide already.
        EXPECT_EQ(base->GetTexture()->texture, nullptr);
        EXPECT_EQ(base->GetTexture()->width, 512);
        delete object;
    }
    EXPECT_NE(dynamic_cast<TextButton*>(std::unique_ptr<Lorquin::vynDefault>(FindFactory("TBUTTON")()).get()),
              nullptr);
}

}  // namespace
}  // namespace Pirrelt
