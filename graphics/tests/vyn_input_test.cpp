/*
 * Exercises vynInput's polled key state against the keyboard feed. Each test sets keys with
 * SetKeyDown, then Get samples every registered key, and GetKey, GetKeyDown and GetKeyUp answer
 * from the latest samples. Stop leaves histories untouched until a poll after Start. A last table
 * checks KeyCodeFromName.
 */
#include <fennisk/vyn_input.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fennisk/keyboard_feed.h>

namespace Fennisk {
namespace {

// The code KeyCodeFromName gives for "ENTER" in the table below.
constexpr int kEnter = 0x1C;

// One poll of a script: the key's state before the poll, and what the three
// queries answer after it.
struct Poll {
    bool down;
    bool key, key_down, key_up;
};

class VynInputTest : public ::testing::Test {
protected:
    // Key states in the feed outlive a test, so each test starts and ends with every key up.
    VynInputTest() { ReleaseAllKeys(); }
    ~VynInputTest() override { ReleaseAllKeys(); }

    // Each step sets the key before polling, so an entry's answers describe the poll that saw its
    // down state; SCOPED_TRACE names the failing step.
    void Run(vynInput& input, int key, const std::vector<Poll>& polls) {
        for (std::size_t i = 0; i < polls.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "poll " << i);
            SetKeyDown(key, polls[i].down);
            input.Get();
            EXPECT_EQ(input.GetKey(key), polls[i].key);
            EXPECT_EQ(input.GetKeyDown(key), polls[i].key_down);
            EXPECT_EQ(input.GetKeyUp(key), polls[i].key_up);
        }
    }
};

TEST_F(VynInputTest, PressHoldAndReleaseAcrossPolls) {
    vynInput input;
    input.AddKey(kEnter);
    Run(input, kEnter,
        {
            {false, false, false, false},
            {true, true, true, false},   // went down
            {true, true, false, false},  // held: one press only
            {true, true, false, false},
            {false, false, false, true},  // went up
            {false, false, false, false},
            {true, true, true, false},  // a second press
        });
}

TEST_F(VynInputTest, HeldForEightPollsReportsOnePress) {
    vynInput input;
    input.AddKey(kEnter);
    // The key is down before the first poll, so only that poll sees a change from up; later polls
    // report it held with no press.
    SetKeyDown(kEnter, true);
    int presses = 0;
    for (int i = 0; i < 12; ++i) {
        input.Get();
        presses += input.GetKeyDown(kEnter) ? 1 : 0;
        EXPECT_TRUE(input.GetKey(kEnter));
    }
    EXPECT_EQ(presses, 1);
}

TEST_F(VynInputTest, APressBetweenTwoPollsIsNeverSeen) {
    vynInput input;
    input.AddKey(kEnter);
    input.Get();
    // Both changes land before the second poll, which samples only the state at that moment.
    SetKeyDown(kEnter, true);
    SetKeyDown(kEnter, false);
    input.Get();
    EXPECT_FALSE(input.GetKey(kEnter));
    EXPECT_FALSE(input.GetKeyDown(kEnter));
}

TEST_F(VynInputTest, FocusLossFreezesHistoriesUntilTheNextPollAfterStart) {
    vynInput input;
    input.AddKey(kEnter);
    SetKeyDown(kEnter, true);
    input.Get();
    ASSERT_TRUE(input.GetKeyDown(kEnter));
    // After Stop both polls fail, so the press stays the latest change; the poll after Start
    // compares up with the down seen before Stop.
    input.Stop();
    SetKeyDown(kEnter, false);
    input.Get();
    input.Get();
    EXPECT_TRUE(input.GetKeyDown(kEnter)) << "a failed poll changes no history";
    input.Start();
    input.Get();
    EXPECT_TRUE(input.GetKeyUp(kEnter));
}

TEST_F(VynInputTest, RegistrationRules) {
    vynInput input;
    SetKeyDown(kEnter, true);
    input.Get();
    EXPECT_FALSE(input.GetKey(kEnter)) << "keys never registered read as up";

    // 0x11C and Enter share the low byte 0x1C, so this registers Enter and both codes answer
    // alike.
    input.AddKey(0x11C);  // only the low byte counts
    input.Get();
    EXPECT_TRUE(input.GetKeyDown(kEnter)) << "registered while held: a press at the first poll";
    EXPECT_TRUE(input.GetKeyDown(0x11C));
    input.Get();
    input.AddKey(kEnter);
    input.Get();
    EXPECT_TRUE(input.GetKey(kEnter));
    EXPECT_FALSE(input.GetKeyDown(kEnter)) << "registering again keeps the history";

    // ClearKey drops the registrations, so the query answers up without waiting for a poll.
    input.ClearKey();
    EXPECT_FALSE(input.GetKey(kEnter));
}

TEST(KeyNameTest, KeyMapNamesAndHexCodes) {
    const struct {
        const char* name;
        int code;
    } cases[] = {
        {"ENTER", 0x1C}, {"numenter", 0x9C}, {"UP", 0xC8}, {"DOWN", 0xD0}, {"LEFT", 0xCB}, {"RIGHT", 0xCD},
        {"LCTRL", 0x1D}, {"RCtrl", 0x9D},    {"F1", 0x3B}, {"F10", 0x44},  {"F11", 0x57},  {"F12", 0x58},
        {"A", 0x1E},     {"z", 0x2C},        {"Q", 0x10},  {"M", 0x32},    {"0x1C", 0x1C}, {"0XfF", 0xFF},
        {"0x0", 0x00},   {"F13", -1},        {"ESC", -1},  {"0x100", -1},  {"0x", -1},     {"1", -1},
        {"", -1},        {"0xG1", -1},
    };
    // Names match regardless of case; hex needs 0x or 0X and at most 0xFF; unknown names, bare
    // decimals, empty digits and the empty string give -1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeyCodeFromName(c.name), c.code);
    }
}

}  // namespace
}  // namespace Fennisk
