/*
 * Tests the clickable buttons against a fake host mouse and the player's flag bits. The checks
 * cover the hit area, the label a pass leaves pending through SetScriptIndex, mouse ownership
 * within a pass, the on_mouse resting label, click and skip handling, label sub-commands, busy
 * reporting and the factories. Each simulated pass follows one order: clear the pending label, set
 * the flags, call BeginFrame, then update the buttons first to last. Only the first button under
 * the mouse in a pass reacts.
 */
#include "buttons/clickable.h"

#include <cstring>
#include <memory>
#include <string>

#include <fennisk/vyn_texture.h>
#include <gtest/gtest.h>
#include <lorquin/flag_list.h>
#include <lorquin/shared_state.h>

#include "buttons/button_object.h"
#include "plugin/entry_points.h"
#include "buttons/object_button.h"
#include "plugin_test_support.h"

namespace Pirrelt {
namespace {

using pirrelt_test::RunBlock;

// The pending label is reset when each test starts and ends, so a label pointing into a destroyed
// button's buffer never carries over into the next test.
class ClickableTest : public ::testing::Test {
protected:
    ClickableTest() { SetScriptIndex(nullptr); }
    ~ClickableTest() override { SetScriptIndex(nullptr); }

    // One update pass of the player over `buttons`, first to last, with the
    // flag bits of that pass; the label the pass left pending, or "" when
    // none.
    template <class... Buttons> std::string Pass(std::uint32_t flags, Buttons&... buttons) {
        // Clearing it first means any label returned was set during this pass.
        SetScriptIndex(nullptr);
        GetFlagList().flags = flags;
        // BeginFrame frees the mouse taken in the previous pass; without it the earlier owner
        // keeps it.
        BeginFrame();
        (buttons.Update(), ...);
        // A null pending label becomes "" so results compare as strings.
        const char* pending = GetScriptIndex();
        return pending ? pending : "";
    }

    // Moves the fake host's mouse, which the buttons' hit tests read.
    void MoveMouse(int x, int y) {
        host.mouse.x = x;
        host.mouse.y = y;
    }

    // Published text tables; LabelSubCommands fills text 1 in them to show that labels are not
    // expanded.
    Lorquin::Testing::PublishedTables tables;
    pirrelt_test::FakeHost host;
};

// With pos 10 20 and size 100 50 the button reacts over x 10..110 and y 20..70, both edges
// included. scall 2 2 enlarges only the drawn rectangle, so (200, 100) misses.
TEST_F(ClickableTest, ButtonReactsInItsUnscaledSizeWithEdgesInside) {
    ButtonObject button;
    RunBlock(button, "pos 10 20\nsize 100 50\nscall 2 2\n");
    struct Case {
        const char* what;
        int x;
        int y;
        bool hovered;
    };
    const Case cases[] = {
        {"top-left corner", 10, 20, true},
        {"bottom-right corner (position + size)", 110, 70, true},
        {"middle", 60, 45, true},
        {"one past the right edge", 111, 45, false},
        {"one past the bottom edge", 60, 71, false},
        {"left of the position", 9, 45, false},
        {"inside the drawn, scaled rectangle only", 200, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MoveMouse(c.x, c.y);
        Pass(0, button);
        EXPECT_EQ(button.Hovered(), c.hovered);
    }
}

// Without a size the button reacts over 0..640 by 0..480, edges included, even at alpha 0; x 641
// falls outside.
TEST_F(ClickableTest, ButtonWithoutSizeCoversTheScreenAndReactsWhileInvisible) {
    ButtonObject button;
    RunBlock(button, "alpha 0\nlink !click\n");
    const int corners[][2] = {{0, 0}, {640, 480}, {320, 0}, {0, 480}};
    for (const auto& corner : corners) {
        MoveMouse(corner[0], corner[1]);
        EXPECT_EQ(Pass(Lorquin::FLAG_CLICK, button), "!click");
    }
    MoveMouse(641, 10);
    EXPECT_EQ(Pass(Lorquin::FLAG_CLICK, button), "");
}

// The reaction area runs from the position over the scaled cell, 64 * 2 = 128, so 100..228. (80,
// 80) lies on the drawn picture but outside that area.
TEST_F(ClickableTest, ObjectButtonReactsFromItsPositionOverTheScaledCell) {
    ObjectButton button;
    // The texture gives the cell its 64-pixel width; the test cannot go on without it.
    ASSERT_TRUE(button.tex.CreateTexture(64, 64, Fennisk::TEXTURE_FORMAT_A8R8G8B8));
    RunBlock(button, "pos 100 100\nscall 2 2\n");
    // The picture is drawn from (68, 68) to (196, 196); the button reacts
    // from (100, 100) to (228, 228).
    const struct {
        int x, y;
        bool hovered;
    } cases[] = {{100, 100, true}, {228, 228, true}, {229, 150, false}, {80, 80, false}, {150, 150, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        MoveMouse(c.x, c.y);
        Pass(0, button);
        EXPECT_EQ(button.Hovered(), c.hovered);
    }
}

TEST_F(ClickableTest, FirstButtonUpdatedTakesTheMouse) {
    ButtonObject top;
    ButtonObject below;
    // top covers 0..100 and below covers 50..150, so (75, 75) lies in both.
    RunBlock(top, "size 100 100\nlink top\non_mouse top_rest\n");
    RunBlock(below, "pos 50 50\nsize 100 100\nlink below\non_mouse below_rest\n");
    MoveMouse(75, 75);  // over both

    EXPECT_EQ(Pass(Lorquin::FLAG_CLICK, top, below), "top");
    EXPECT_TRUE(top.Hovered());
    EXPECT_FALSE(below.Hovered());
    // Resting: only the owner asks, also in the passes that follow.
    EXPECT_EQ(Pass(0, top, below), "top_rest");
    EXPECT_EQ(Pass(0, top, below), "top_rest");
    EXPECT_FALSE(below.Hovered());

    // In the other order the other one takes it; it has not rested yet.
    EXPECT_EQ(Pass(0, below, top), "");
    EXPECT_TRUE(below.Hovered());
    EXPECT_FALSE(top.Hovered());
    EXPECT_EQ(Pass(Lorquin::FLAG_CLICK, below, top), "below");

    // Where only the lower one is, it reacts although it comes second.
    MoveMouse(140, 140);
    EXPECT_EQ(Pass(Lorquin::FLAG_CLICK, top, below), "below");
}

TEST_F(ClickableTest, MouseOwnershipLastsOnePass) {
    ButtonObject first;
    ButtonObject second;
    MoveMouse(5, 5);
    Pass(0, first);
    EXPECT_TRUE(g_MouseOwned);
    // Without BeginFrame the mouse stays taken, so a later button misses it.
    second.Update();
    EXPECT_FALSE(second.Hovered());
    // The next pass starts afresh.
    Pass(0, second);
    EXPECT_TRUE(second.Hovered());
}

// on_mouse is asked only from the second consecutive hovered pass on; the first hovered pass
// leaves nothing pending.
TEST_F(ClickableTest, OnMouseAsksFromTheSecondHoveredPassOn) {
    ButtonObject button;
    RunBlock(button, "size 100 100\non_mouse resting\n");
    MoveMouse(50, 50);
    EXPECT_EQ(Pass(0, button), "");
    EXPECT_EQ(Pass(0, button), "resting");
    EXPECT_EQ(Pass(0, button), "resting");
    // Leaving and coming back starts the count again.
    MoveMouse(300, 300);
    EXPECT_EQ(Pass(0, button), "");
    EXPECT_FALSE(button.Hovered());
    MoveMouse(50, 50);
    EXPECT_EQ(Pass(0, button), "");
    EXPECT_EQ(Pass(0, button), "resting");
}

// rested runs one hovered pass without flags before the checked pass. When inside is false, the
// mouse moves to (500, 400), outside the 100 by 100 button.
TEST_F(ClickableTest, ClickAndSkipPasses) {
    struct Case {
        const char* what;
        const char* block;
        bool rested;  // a hovered pass before the one checked
        std::uint32_t flags;
        bool inside;
        const char* asked;
    };
    // Skip asks for the link only when it is "!click" in any case; otherwise a rested button asks
    // its on_mouse label. A click takes the link even during a skip.
    const Case cases[] = {
        {"click with a link", "link target\n", false, Lorquin::FLAG_CLICK, true, "target"},
        {"click without a link asks nothing, even after resting", "on_mouse rest\n", true,
         Lorquin::FLAG_CLICK, true, ""},
        {"click with both labels takes the link", "link target\non_mouse rest\n", true, Lorquin::FLAG_CLICK,
         true, "target"},
        {"click outside", "link target\n", false, Lorquin::FLAG_CLICK, false, ""},
        {"no click, first pass", "link target\non_mouse rest\n", false, 0, true, ""},
        {"skip over a !click button", "link !click\n", false, Lorquin::FLAG_SKIP, true, "!click"},
        {"skip, !click in capitals", "link !CLICK\n", false, Lorquin::FLAG_SKIP, true, "!CLICK"},
        {"skip, !click outside", "link !click\n", false, Lorquin::FLAG_SKIP, false, ""},
        {"skip over an ordinary link", "link target\n", false, Lorquin::FLAG_SKIP, true, ""},
        {"skip over an ordinary link, resting", "link target\non_mouse rest\n", true, Lorquin::FLAG_SKIP,
         true, "rest"},
        {"skip over a longer label", "link !clicked\n", false, Lorquin::FLAG_SKIP, true, ""},
        {"click during a skip", "link target\n", false, Lorquin::FLAG_CLICK | Lorquin::FLAG_SKIP, true,
         "target"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ButtonObject button;
        RunBlock(button, std::string("size 100 100\n") + c.block);
        MoveMouse(50, 50);
        if (c.rested) Pass(0, button);
        if (!c.inside) MoveMouse(500, 400);
        EXPECT_EQ(Pass(c.flags, button), c.asked);
    }
}

// The pending pointer is the button's own Link buffer, so a later "link" changes what the player
// reads.
TEST_F(ClickableTest, PendingLabelIsTheButtonsOwnBuffer) {
    ButtonObject button;
    RunBlock(button, "link target\n");
    Pass(Lorquin::FLAG_CLICK, button);
    // Kept, not copied: a later "link" changes what the player will read.
    ASSERT_EQ(GetScriptIndex(), button.Link());
    RunBlock(button, "link other\n");
    EXPECT_STREQ(GetScriptIndex(), "other");
}

// Destroying a button clears the pending label only when it points into that button's buffer.
TEST_F(ClickableTest, DestroyedButtonLeavesNoPendingLabel) {
    auto button = std::make_unique<ButtonObject>();
    RunBlock(*button, "link target\n");
    Pass(Lorquin::FLAG_CLICK, *button);
    ASSERT_NE(GetScriptIndex(), nullptr);
    button.reset();
    EXPECT_EQ(GetScriptIndex(), nullptr);

    // Someone else's label stays.
    char other[] = "elsewhere";
    auto second = std::make_unique<ButtonObject>();
    SetScriptIndex(other);
    second.reset();
    EXPECT_EQ(GetScriptIndex(), other);
}

TEST_F(ClickableTest, LabelSubCommands) {
    ButtonObject button;
    // RunBlock reports per line whether the word was handled. Keywords match in any case, and an
    // unknown word is not handled.
    const auto handled = RunBlock(button, "Link first\nON_MOUSE second\nsize 10 10\nunknown 1\n");
    EXPECT_EQ(handled, (std::vector<bool>{true, true, true, false}));
    EXPECT_STREQ(button.Link(), "first");
    EXPECT_STREQ(button.OnMouseLabel(), "second");

    // Labels are taken as written: no variable is expanded.
    tables.SetText(1, "expanded");
    RunBlock(button, "link %s1\n");
    EXPECT_STREQ(button.Link(), "%s1");

    // At most 31 characters are kept.
    const std::string long_label(40, 'x');
    // A 40-character label is cut to its first 31 characters.
    RunBlock(button, "link " + long_label + "\n");
    EXPECT_EQ(std::string(button.Link()), std::string(31, 'x'));

    // A missing label clears it, and a shorter one leaves no tail behind.
    RunBlock(button, "link\non_mouse ab\n");
    EXPECT_STREQ(button.Link(), "");
    EXPECT_STREQ(button.OnMouseLabel(), "ab");
    // Every byte after "ab" must be zero, so no trace of an older, longer label remains.
    for (std::size_t i = 2; i < ButtonObject::kLabelSize; ++i) EXPECT_EQ(button.OnMouseLabel()[i], '\0') << i;
}

// Per KeyTrack timing, a 2-frame pos_add takes 3 update calls, 2 steps plus the commit, all
// reporting busy; the fourth call finds no key and reports false.
TEST_F(ClickableTest, ButtonIsBusyOnlyWhileItsTracksMove) {
    ButtonObject button;
    MoveMouse(10, 10);
    RunBlock(button, "link target\n");
    EXPECT_FALSE(button.Update());
    RunBlock(button, "pos_add 100 0 2\n");
    EXPECT_TRUE(button.Update());
    EXPECT_TRUE(button.Update());
    EXPECT_TRUE(button.Update());
    EXPECT_FALSE(button.Update());
}

// The hit test runs in the button's own Update, before the tracks step. The first pass still sees
// x 0 and hovers; the 0-frame key then commits, so the next pass sees x 200 and misses.
TEST_F(ClickableTest, HitTestUsesThePositionBeforeThePassMovesIt) {
    ButtonObject button;
    // Jumps from x 0 to x 200 in one step.
    RunBlock(button, "size 100 100\npos_add 200 0 0\n");
    MoveMouse(50, 50);
    BeginFrame();
    button.Update();
    EXPECT_TRUE(button.Hovered());
    BeginFrame();
    button.Update();
    EXPECT_FALSE(button.Hovered());
}

TEST_F(ClickableTest, FactoriesMakeButtonsThatTakeTheirSubCommands) {
    // Factory lookup ignores case; each word is passed in a writable buffer.
    for (const char* keyword : {"BUTTON", "obutton"}) {
        SCOPED_TRACE(keyword);
        std::string word = keyword;
        ObjectFactory factory = FindObjectFactory(word.data());
        ASSERT_NE(factory, nullptr);
        std::unique_ptr<Lorquin::vynDefault> object(factory());
        EXPECT_EQ(RunBlock(*object, "link a\non_mouse b\npos 1 2\n"), (std::vector<bool>{true, true, true}));
    }
    std::string button = "BUTTON";
    // dynamic_cast confirms each keyword makes its own class.
    std::unique_ptr<Lorquin::vynDefault> made(FindObjectFactory(button.data())());
    EXPECT_NE(dynamic_cast<ButtonObject*>(made.get()), nullptr);
    std::string obutton = "OBUTTON";
    std::unique_ptr<Lorquin::vynDefault> made_object(FindObjectFactory(obutton.data())());
    EXPECT_NE(dynamic_cast<ObjectButton*>(made_object.get()), nullptr);
}

}  // namespace
}  // namespace Pirrelt
