/*
 * Tests key maps. KeyMap binds keys named in a block to an action: a click, a skip, a screen
 * switch, a jump label, or a cursor glide to a point. KeyMapDef starts with presets for Enter,
 * keypad Enter, both Ctrl keys and F1. KeyHost feeds a real keyboard reader frame by frame and
 * records cursor moves and screen switches; KeyMapTest runs one Update per frame and turns its
 * effects into short strings. The cases pin down that a key fires at one update and acts at the
 * next, that skips and '&' labels repeat at every second update while held, and that only bound
 * keys reach the reader.
 */
#include "keys/key_map.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <fennisk/keyboard_feed.h>
#include <fennisk/testing/fake_host.h>
#include <fennisk/vyn_input.h>
#include <gtest/gtest.h>
#include <lorquin/flag_list.h>
#include <lorquin/shared_state.h>

#include "keys/cursor_placement.h"
#include "plugin/entry_points.h"
#include "keys/key_map_def.h"
#include "plugin_test_support.h"

namespace Pirrelt {
namespace {

using pirrelt_test::RunBlock;

// DirectInput scan codes of the keys the tests press.
constexpr int kEnter = 0x1C;
constexpr int kNumEnter = 0x9C;
constexpr int kLeftCtrl = 0x1D;
constexpr int kRightCtrl = 0x9D;
constexpr int kF1 = 0x3B;
constexpr int kF2 = 0x3C;
constexpr int kF3 = 0x3D;
constexpr int kUp = 0xC8;
constexpr int kA = 0x1E;
constexpr int kSpace = 0x39;

// The player as a key map sees it: a real keyboard reader fed with key
// states, the mouse, an opaque window, and the full-screen switch recorded.
// Cursor moves are recorded instead of reaching a window.
class KeyHost : public Fennisk::Testing::FakeHost {
public:
    // current_ lets the static RecordMove reach this host. The device, reader and window are
    // placed in the host's fields before the request function is installed. The previous cursor
    // mover is kept so the destructor can put it back.
    KeyHost() {
        current_ = this;
        Fennisk::ReleaseAllKeys();
        render_device = &device;
        keyboard = &input;
        window = &window_stand_in;
        SetPluginRequest(RequestFunction());
        previous_mover_ = ReplaceClientCursorMover(&RecordMove);
    }
    // Puts back the mover and releases every key so no state reaches the next test. Clearing
    // current_ makes RecordMove drop any later move.
    ~KeyHost() {
        ReplaceClientCursorMover(previous_mover_);
        Fennisk::ReleaseAllKeys();
        current_ = nullptr;
    }
    KeyHost(const KeyHost&) = delete;
    KeyHost& operator=(const KeyHost&) = delete;

    // A frame's keyboard poll with exactly `held` down.
    void Poll(const std::set<int>& held) {
        // Every key code is set, so a key missing from held reads as up at this poll.
        for (int key = 0; key < Fennisk::KEY_CODE_COUNT; ++key)
            Fennisk::SetKeyDown(key, held.count(key) != 0);
        // The reader takes its poll here; a map's updates until the next Poll see only this state.
        input.Get();
    }

    struct Move {
        void* window;
        int x;
        int y;
    };

    Fennisk::Testing::RecordingRenderDevice device;
    Fennisk::vynInput input;
    std::vector<Move> moves;
    // Only its address is used, as the window each recorded move must name.
    char window_stand_in = 0;  // its address stands for the main window

private:
    // Static so that its address fits the ClientCursorMover pointer.
    static void RecordMove(void* window, int x, int y) {
        if (current_ != nullptr) current_->moves.push_back({window, x, y});
    }

    // One pointer shared by every KeyHost; it holds the host constructed last until that host is
    // destroyed.
    static inline KeyHost* current_ = nullptr;
    ClientCursorMover previous_mover_ = nullptr;
};

class KeyMapTest : public ::testing::Test {
protected:
    // Clears a pending jump that an earlier test may have left.
    KeyMapTest() { SetScriptIndex(nullptr); }
    ~KeyMapTest() override { SetScriptIndex(nullptr); }

    // One update call, then what it did, in the order the player would see
    // it: cursor moves "M(x,y)", the full-screen switch "F", FLAG_SKIP "S",
    // FLAG_CLICK_NEXT "C", a pending jump "J:label"; "." for nothing. The
    // flag bits and the pending jump are cleared afterwards, as the next
    // pass start does.
    std::string UpdateOnce(KeyMap& map) {
        host.moves.clear();
        // Counted before the update, so "F" is added only when this call issued a switch.
        const int switches = host.CommandCount(REQUEST_TOGGLE_SCREEN);
        // Flags and the pending jump are cleared before the call, so what is read afterwards comes
        // from this call alone.
        GetFlagList().flags = 0;
        SetScriptIndex(nullptr);
        EXPECT_FALSE(map.Update()) << "a key map never keeps the player busy";
        std::string what;
        for (const KeyHost::Move& move : host.moves) {
            EXPECT_EQ(move.window, &host.window_stand_in);
            what += "M(" + std::to_string(move.x) + "," + std::to_string(move.y) + ")";
        }
        if (host.CommandCount(REQUEST_TOGGLE_SCREEN) != switches) what += "F";
        if (GetFlagList().flags & Lorquin::FLAG_SKIP) what += "S";
        if (GetFlagList().flags & Lorquin::FLAG_CLICK_NEXT) what += "C";
        if (const char* pending = GetScriptIndex()) what += std::string("J:") + pending;
        GetFlagList().flags = 0;
        SetScriptIndex(nullptr);
        return what.empty() ? "." : what;
    }

    // One frame per entry of `frames`: the poll with those keys held, then
    // one update call.
    std::vector<std::string> Run(KeyMap& map, const std::vector<std::set<int>>& frames) {
        std::vector<std::string> outcomes;
        for (const std::set<int>& held : frames) {
            host.Poll(held);
            outcomes.push_back(UpdateOnce(map));
        }
        return outcomes;
    }

    Lorquin::Testing::PublishedTables tables;
    KeyHost host;
};

using Frames = std::vector<std::set<int>>;
using Outcomes = std::vector<std::string>;

std::unique_ptr<KeyMap> MakeMap(bool with_presets, const char* block) {
    // KeyMapDef converts to a KeyMap pointer, so both kinds come from here. Every statement of the
    // block must be taken.
    std::unique_ptr<KeyMap> map = with_presets ? std::make_unique<KeyMapDef>() : std::make_unique<KeyMap>();
    for (bool handled : RunBlock(*map, block)) EXPECT_TRUE(handled) << block;
    return map;
}

TEST_F(KeyMapTest, KeysActAtTheUpdateAfterTheyFire) {
    struct Case {
        const char* what;
        bool presets;  // KEYMAPDEF instead of KEYMAP
        const char* block;
        Frames frames;
        Outcomes expected;
    };
    const std::set<int> none;
    const std::set<int> enter{kEnter};
    const std::set<int> ctrl{kLeftCtrl};
    // Trace of the first case: Enter goes down at poll 1 and fires, and the update of frame 2
    // clicks. Holding on does nothing until Enter is released and pressed again at frame 6, which
    // clicks at frame 7. A held Ctrl with &SKIP fires at every second poll and acts one update
    // later, so the last skip lands after the release.
    const Case cases[] = {
        {"Enter clicks once per press, however long it is held",
         false,
         "ENTER CLICK",
         {enter, enter, enter, enter, none, enter, enter, none},
         {".", "C", ".", ".", ".", ".", "C", "."}},
        {"a held Ctrl skips at every second update, and finishes after release",
         false,
         "LCTRL &SKIP",
         {ctrl, ctrl, ctrl, ctrl, ctrl, none, none, none},
         {".", "S", ".", "S", ".", "S", ".", "."}},
        {"a key pressed and released between two polls is never seen",
         false,
         "ENTER CLICK",
         {none, none, none},
         {".", ".", "."}},
        {"preset: Enter clicks", true, "", {enter, none, none}, {".", "C", "."}},
        {"preset: keypad Enter clicks", true, "", {{kNumEnter}, none, none}, {".", "C", "."}},
        {"preset: right Ctrl held skips",
         true,
         "",
         {{kRightCtrl}, {kRightCtrl}, {kRightCtrl}, {kRightCtrl}},
         {".", "S", ".", "S"}},
        {"preset: F1 switches the screen once per press",
         true,
         "",
         {{kF1}, {kF1}, {kF1}, none},
         {".", "F", ".", "."}},
        {"a held '&' label jumps with its '&' at every second update",
         false,
         "A &next",
         {{kA}, {kA}, {kA}, {kA}},
         {".", "J:&next", ".", "J:&next"}},
        {"a plain label jumps once per press", false, "A next", {{kA}, {kA}, {kA}}, {".", "J:next", "."}},
        {"the action words ignore case and a '&'",
         false,
         "F2 &screen\nF3 Click",
         {{kF2}, none, {kF3}, none},
         {".", "F", ".", "C"}},
        {"NULL with a point only moves the cursor",
         false,
         "F2 NULL 100 100",
         {{kF2}, none, none},
         {".", "M(100,100)", "."}},
        {"a single coordinate puts y at 0", false, "F2 null 100", {{kF2}, none}, {".", "M(100,0)"}},
        {"the point and the label act in the same call",
         false,
         "F2 there 7 9",
         {{kF2}, none},
         {".", "M(7,9)J:there"}},
        {"ENTER NULL in KEYMAPDEF switches Enter off",
         true,
         "ENTER NULL",
         {enter, none, none},
         {".", ".", "."}},
        {"a switched-off binding that fires hides later keys of that call",
         true,
         "ENTER NULL",
         {{kEnter, kF1}, {kEnter, kF1}, none},
         {".", ".", "."}},
        {"ENTER NULL in KEYMAP binds nothing", false, "ENTER NULL", {enter, none}, {".", "."}},
        {"a key name without a label binds nothing", false, "ENTER", {enter, none}, {".", "."}},
        {"a key name without a label keeps the binding it had", true, "ENTER", {enter, none}, {".", "C"}},
        {"a redefined key acts with its new label", true, "ENTER go", {enter, none}, {".", "J:go"}},
        {"key names ignore case", false, "enter CLICK\nLctrl &SKIP", {enter, ctrl, ctrl}, {".", "C", "."}},
        {"a key without a name cannot be bound", false, "", {{kSpace}, none}, {".", "."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Keys and the reader are reset for each case, so a key still held at the end of one case
        // is not already down in the next.
        Fennisk::ReleaseAllKeys();
        host.input.ClearKey();
        std::unique_ptr<KeyMap> map = MakeMap(c.presets, c.block);
        EXPECT_EQ(Run(*map, c.frames), c.expected);
    }
}

TEST_F(KeyMapTest, OnlyBoundKeysAreRegisteredWithTheKeyboard) {
    struct Case {
        const char* what;
        bool presets;
        const char* block;
        std::set<int> registered;
    };
    const Case cases[] = {
        {"KEYMAP starts empty", false, "", {}},
        {"KEYMAPDEF registers its five keys", true, "", {kEnter, kNumEnter, kLeftCtrl, kRightCtrl, kF1}},
        {"a binding that does nothing is not added", false, "ENTER NULL\nF2", {}},
        {"bindings register their keys", false, "UP menu\nF2 NULL 10 10", {kUp, kF2}},
        {"a preset switched off stays registered",
         true,
         "F1 NULL",
         {kEnter, kNumEnter, kLeftCtrl, kRightCtrl, kF1}},
    };
    // F2, Up and A are probed as well, since only some maps bind them.
    const int probes[] = {kEnter, kNumEnter, kLeftCtrl, kRightCtrl, kF1, kF2, kUp, kA};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fennisk::ReleaseAllKeys();
        host.input.ClearKey();
        std::unique_ptr<KeyMap> map = MakeMap(c.presets, c.block);
        // A registered key reads as held after a poll; any other never does.
        std::set<int> all(std::begin(probes), std::end(probes));
        // Every probe is held: a key not registered with the reader reads as up.
        host.Poll(all);
        for (int key : probes) {
            SCOPED_TRACE(key);
            EXPECT_EQ(host.input.GetKey(key), c.registered.count(key) != 0);
        }
    }
}

TEST_F(KeyMapTest, GlideStartsAtTheMouseAndEndsOnTheTargetWithTheJump) {
    host.mouse = {20, 0, 0, 0, 0};
    std::unique_ptr<KeyMap> map = MakeMap(false, "SPEED 10\nUP menu 320 100");
    Frames frames(12);
    frames[0] = {kUp};
    // The Enter presses during the glide are not looked at.
    frames[3] = {kUp, kEnter};
    // Mouse at 20,0 with SPEED 10 toward 320,100: the first move is the start point, then each
    // step adds (320 - 20) / 10 = 30 and (100 - 0) / 10 = 10. After ten steps the glide lands on
    // the target, and the jump comes in the same call.
    const Outcomes expected = {
        ".",         "M(20,0)",   "M(50,10)",  "M(80,20)",  "M(110,30)", "M(140,40)",
        "M(170,50)", "M(200,60)", "M(230,70)", "M(260,80)", "M(290,90)", "M(320,100)J:menu",
    };
    EXPECT_EQ(Run(*map, frames), expected);
    // Idle again: the next press starts from the mouse as it then is.
    host.mouse = {0, 0, 0, 0, 0};
    frames = Frames(3);
    frames[0] = {kUp};
    // From 0,0 the steps are 320 / 10 = 32 and 100 / 10 = 10.
    const Outcomes again = {".", "M(0,0)", "M(32,10)"};
    EXPECT_EQ(Run(*map, frames), again);
}

TEST_F(KeyMapTest, GlideSpeedsAndCoordinates) {
    struct Case {
        const char* what;
        const char* block;
        MouseState mouse;
        Outcomes expected;  // from the call that fires on
    };
    // Steps are computed from the start: 10 / 3 = 3 and -10 / 3 = -3. The third step lands on the
    // target exactly, so a glide takes as many steps as its speed.
    const Case cases[] = {
        {"speed 0 jumps to the target at the next call",
         "F2 NULL 100 50",
         {10, 10, 0, 0, 0},
         {".", "M(100,50)", "."}},
        {"a negative speed is speed 0",
         "SPEED -4\nF2 NULL 100 50",
         {10, 10, 0, 0, 0},
         {".", "M(100,50)", "."}},
        {"steps are cut towards zero",
         "speed 3\nF2 NULL 10 -10",
         {0, 0, 0, 0, 0},
         {".", "M(0,0)", "M(3,-3)", "M(6,-6)", "M(10,-10)", "."}},
        {"a label without a point acts at the next call whatever the speed",
         "SPEED 5\nF2 there",
         {0, 0, 0, 0, 0},
         {".", "J:there", "."}},
        {"the speed and the point may be integer variables",
         "SPEED %3\nF2 NULL %1 %2",
         {0, 0, 0, 0, 0},
         {".", "M(0,0)", "M(20,5)", "M(40,10)", "M(60,15)", "M(80,20)", "."}},
    };
    // Integer variables 1, 2 and 3 give the point 80,20 and the speed 4, hence steps of 20 and 5.
    tables.Integer(1) = 80;
    tables.Integer(2) = 20;
    tables.Integer(3) = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.input.ClearKey();
        host.mouse = c.mouse;
        std::unique_ptr<KeyMap> map = MakeMap(false, c.block);
        // One frame per expected outcome; only the first frame holds F2.
        Frames frames(c.expected.size());
        frames[0] = {kF2};
        EXPECT_EQ(Run(*map, frames), c.expected);
    }
}

TEST_F(KeyMapTest, RedefiningAKeyKeepsItsPlaceInTheWalk) {
    // Two keys going down together: the one defined first wins the call,
    // and the other is not seen (it did not go down at a later poll).
    struct Case {
        const char* what;
        const char* block;
        Outcomes expected;
    };
    const Case cases[] = {
        {"first defined wins", "F2 first\nF3 second", {".", "J:first", "."}},
        {"redefined keeps its place", "F2 first\nF3 second\nF2 again", {".", "J:again", "."}},
        {"switched off and on again keeps its place",
         "F2 first\nF3 second\nF2 NULL\nF2 back",
         {".", "J:back", "."}},
        {"switched off, it still ends the walk", "F2 first\nF3 second\nF2 NULL", {".", ".", "."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.input.ClearKey();
        std::unique_ptr<KeyMap> map = MakeMap(false, c.block);
        // F2 and F3 both go down at the first poll. The walk goes in order of first definition,
        // and a redefinition keeps the key's first place.
        EXPECT_EQ(Run(*map, {{kF2, kF3}, {kF2, kF3}, {}}), c.expected);
    }
}

TEST_F(KeyMapTest, LabelsKeepThirtyTwoCharactersAndTheirEnd) {
    const std::string label32 = "abcdefghijklmnopqrstuvwxyz012345";
    const std::string label31 = label32.substr(0, 31);
    const std::string label40 = label32 + "6789ABCD";
    struct Case {
        std::string label;
        std::string jump;
    };
    // A label keeps 32 characters. A leading '&' counts among them, leaving 31 of the rest.
    const Case cases[] = {
        {label31, label31},
        {label32, label32},
        {label40, label32},
        {"&" + label40, "&" + label31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        host.input.ClearKey();
        std::unique_ptr<KeyMap> map = MakeMap(false, ("A " + c.label).c_str());
        EXPECT_EQ(Run(*map, {{kA}, {}}), (Outcomes{".", "J:" + c.jump}));
    }
}

TEST_F(KeyMapTest, StatementsOtherThanSpeedAndKeyNamesAreNotTaken) {
    KeyMapDef map;
    const std::vector<bool> handled =
        RunBlock(map, "pos 10 10\nSPACE CLICK\nENTERX CLICK\nF13 CLICK\n0x1C CLICK\nSPEED\nSpeed 5\nF1\n");
    EXPECT_EQ(handled, (std::vector<bool>{false, false, false, false, false, true, true, true}));
}

TEST_F(KeyMapTest, KeysSeeOnePollPerFrameAcrossTheThreePassesOfASkip) {
    // Enter went down at this frame's poll: the first pass fires, the second
    // clicks, the third fires again on the same poll, and the next frame's
    // first pass clicks again.
    std::unique_ptr<KeyMap> map = MakeMap(true, "");
    host.Poll({kEnter});
    Outcomes passes;
    // Three updates on one poll, as the three passes of a skipping frame do.
    for (int pass = 0; pass < 3; ++pass) passes.push_back(UpdateOnce(*map));
    host.Poll({kEnter});
    passes.push_back(UpdateOnce(*map));
    EXPECT_EQ(passes, (Outcomes{".", "C", ".", "C"}));
}

TEST_F(KeyMapTest, ABlockCanRedefineABindingWhileItIsCarriedOut) {
    std::unique_ptr<KeyMap> map = MakeMap(false, "SPEED 2\nF2 first 10 10");
    // SPEED 2 toward 10,10 from a mouse at 0,0: the first acting call moves to the start point.
    EXPECT_EQ(Run(*map, {{kF2}, {}}), (Outcomes{".", "M(0,0)"}));
    // Rebinding F2 mid-glide keeps the glide going: it reaches 5,5 and then 10,10, and ends with
    // the new label.
    RunBlock(*map, "F2 second 10 10");
    EXPECT_EQ(Run(*map, {{}, {}, {}}), (Outcomes{"M(5,5)", "M(10,10)J:second", "."}));
}

TEST_F(KeyMapTest, APendingJumpDoesNotOutliveItsKeyMap) {
    std::unique_ptr<KeyMap> map = MakeMap(false, "A next");
    host.Poll({kA});
    map->Update();
    host.Poll({});
    // A fires at the first update and acts at the second, leaving "next" pending.
    map->Update();
    ASSERT_NE(GetScriptIndex(), nullptr);
    EXPECT_STREQ(GetScriptIndex(), "next");
    // Destroying the map clears the pending jump to its own label.
    map.reset();
    EXPECT_EQ(GetScriptIndex(), nullptr);

    // Someone else's pending label stays.
    char other[] = "elsewhere";
    map = MakeMap(false, "A next");
    SetScriptIndex(other);
    // A pending label it does not own is left in place.
    map.reset();
    EXPECT_EQ(GetScriptIndex(), other);
}

TEST_F(KeyMapTest, TheKeywordsCreateTheirOwnClasses) {
    struct Case {
        const char* keyword;
        Outcomes enter;  // what pressing Enter does without any block
    };
    const Case cases[] = {
        {"KEYMAP", {".", "."}},
        {"keymapdef", {".", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        host.input.ClearKey();
        char keyword[16];
        // Copied into a writable char array, the form in which these tests hand words to
        // FindObjectFactory.
        std::snprintf(keyword, sizeof keyword, "%s", c.keyword);
        const ObjectFactory factory = FindObjectFactory(keyword);
        ASSERT_NE(factory, nullptr);
        std::unique_ptr<Lorquin::vynDefault> object(factory());
        auto* map = dynamic_cast<KeyMap*>(object.get());
        ASSERT_NE(map, nullptr);
        // Without a block, only the KEYMAPDEF preset clicks on Enter.
        EXPECT_EQ(Run(*map, {{kEnter}, {}}), c.enter);
        // A key map draws nothing.
        const std::size_t draws = host.device.draws.size();
        map->Draw();
        EXPECT_EQ(host.device.draws.size(), draws);
    }
}

}  // namespace
}  // namespace Pirrelt
