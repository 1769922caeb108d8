/*
 * Checks the replay file parser and the player that hands its events out by frame.
 * ParseInputEvents reads lines of the form "frame event ..." and takes a key-name lookup. It
 * returns either the events ordered by frame or an error of the form "file:line: message".
 * InputReplay then gives each event out once as frames advance. It also adds held buttons to wheel
 * turns from the button presses it has replayed.
 */
#include "input_replay.h"

#include <gtest/gtest.h>

namespace Quenmoor {
namespace {

using Type = WindowEvent::Type;

// The names of the key table that these tests use.
std::optional<std::uint8_t> TestKeys(std::string_view name) {
    // Only these two names resolve, so any other name, such as SPACEBAR, is an unknown key; hex
    // codes like 0x1c are accepted although this lookup does not know them.
    if (name == "ENTER") {
        return 0x1C;
    }
    if (name == "A") {
        return 0x1E;
    }
    return std::nullopt;
}

InputFileResult Parse(std::string_view text) { return ParseInputEvents(text, "events.txt", &TestKeys); }

TEST(InputReplayTest, EveryEventKind) {
    // The text covers whole-line and trailing comments, a blank line, a CRLF ending, tab
    // separators and two events on one frame; the ten lines yield eight events.
    InputFileResult result = Parse("# a comment line\n"
                                   "\n"
                                   "1 key down ENTER\n"
                                   "2 key up 0x1c   # hex scan code\n"
                                   "3 mouse move 320 -5\n"
                                   "4 mouse down left\n"
                                   "4 mouse up right\r\n"
                                   "\t5\twheel up\n"
                                   "6 wheel down ctrl\n"
                                   "7 close\n");
    ASSERT_TRUE(result.events) << result.error;
    const auto& events = *result.events;
    ASSERT_EQ(events.size(), 8u);

    EXPECT_EQ(events[0].frame, 1u);
    EXPECT_EQ(events[0].event.type, Type::KeyDown);
    EXPECT_EQ(events[0].event.key, 0x1C);
    EXPECT_EQ(events[1].event.type, Type::KeyUp);
    EXPECT_EQ(events[1].event.key, 0x1C);
    EXPECT_EQ(events[2].event.type, Type::MouseMove);
    EXPECT_EQ(events[2].event.x, 320);
    EXPECT_EQ(events[2].event.y, -5);
    EXPECT_EQ(events[3].event.type, Type::ButtonDown);
    EXPECT_EQ(events[3].event.button, MouseButton::Left);
    EXPECT_EQ(events[4].event.type, Type::ButtonUp);
    EXPECT_EQ(events[4].event.button, MouseButton::Right);
    EXPECT_EQ(events[5].frame, 5u);
    EXPECT_EQ(events[5].event.type, Type::Wheel);
    EXPECT_GT(events[5].event.wheel_delta, 0) << "up turns the wheel away from the user";
    EXPECT_EQ(events[5].event.held, 0u);
    EXPECT_LT(events[6].event.wheel_delta, 0);
    EXPECT_EQ(events[6].event.held, kHeldCtrl);
    EXPECT_EQ(events[7].event.type, Type::Close);
}

TEST(InputReplayTest, EventsAreOrderedByFrameKeepingFileOrderWithinAFrame) {
    // Frames 9, 2, 2, 1 come out as 1, 2, 2, 9 with the key down still before the key up, so
    // ordering keeps file order for equal frames.
    InputFileResult result = Parse("9 close\n2 key down A\n2 key up A\n1 mouse move 1 1\n");
    ASSERT_TRUE(result.events) << result.error;
    const auto& events = *result.events;
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].event.type, Type::MouseMove);
    EXPECT_EQ(events[1].event.type, Type::KeyDown);
    EXPECT_EQ(events[2].event.type, Type::KeyUp);
    EXPECT_EQ(events[3].event.type, Type::Close);
}

TEST(InputReplayTest, MalformedLinesNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"1 close\nclose\n",
         "events.txt:2: expected a frame number from 1 at the start of the line, got \"close\""},
        {"0 close\n", "events.txt:1: expected a frame number from 1"},
        {"-3 close\n", "events.txt:1: expected a frame number from 1"},
        {"5\n", "events.txt:1: expected an event after the frame number"},
        {"1 jump\n", "events.txt:1: unknown event \"jump\" (use key, mouse, wheel or close)"},
        {"1 key press ENTER\n", "events.txt:1: expected \"N key down NAME\" or \"N key up NAME\""},
        {"1 key down\n", "events.txt:1: expected \"N key down NAME\""},
        {"\n\n1 key down SPACEBAR\n", "events.txt:3: unknown key \"SPACEBAR\""},
        {"1 key down 0x100\n", "events.txt:1: unknown key \"0x100\""},
        {"1 key down 0xZZ\n", "events.txt:1: unknown key \"0xZZ\""},
        {"1 mouse move 10\n", "events.txt:1: expected \"N mouse move X Y\""},
        {"1 mouse move 10 ten\n", "events.txt:1: expected whole numbers in \"N mouse move X Y\""},
        {"1 mouse down middle\n", "events.txt:1: expected \"N mouse move X Y\", \"N mouse down left|right\""},
        {"1 wheel sideways\n", "events.txt:1: expected \"N wheel up|down [ctrl]\""},
        {"1 wheel up shift\n", "events.txt:1: expected \"N wheel up|down [ctrl]\""},
        {"1 close now\n", "events.txt:1: expected \"N close\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        InputFileResult result = Parse(c.text);
        EXPECT_FALSE(result.events);
        // Only a part of the message is matched, so an error may carry more text around it.
        EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
    }
}

// A binary or damaged file can hold a word of megabytes; the message quotes
// its start only, without cutting a UTF-8 character in two.
TEST(InputReplayTest, LongWordsAreCutInMessages) {
    const std::string huge(10 * 1024 * 1024, 'x');
    const std::string first64(64, 'x');
    // 63 bytes, then "é" (2 bytes) across the cut at 64, then "あ".
    const std::string across = std::string(63, 'k') + "\xc3\xa9\xe3\x81\x82";
    struct Case {
        const char* what;
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"frame number", huge + " close\n",
         "events.txt:1: expected a frame number from 1 at the start of the line, got \"" + first64 + "...\""},
        {"event", "1 " + huge + "\n",
         "events.txt:1: unknown event \"" + first64 + "...\" (use key, mouse, wheel or close)"},
        {"key name", "1 key down " + huge + "\n", "events.txt:1: unknown key \"" + first64 + "...\""},
        {"64 bytes are quoted whole", "1 " + first64 + "\n",
         "events.txt:1: unknown event \"" + first64 + "\" (use key, mouse, wheel or close)"},
        {"a character across the cut stays whole", "1 " + across + "\n",
         "events.txt:1: unknown event \"" + std::string(63, 'k') + "...\" (use key, mouse, wheel or close)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputFileResult result = Parse(c.text);
        EXPECT_FALSE(result.events);
        // The message must start with exactly the expected text, and the 400-byte cap shows the 10
        // MiB word is not copied whole.
        EXPECT_EQ(result.error.substr(0, c.error.size()), c.error);
        EXPECT_LT(result.error.size(), 400u);
    }
}

TEST(InputReplayTest, HandsOutEachEventOnceUpToTheFrame) {
    InputFileResult parsed = Parse("1 key down A\n3 key up A\n3 close\n");
    ASSERT_TRUE(parsed.events);
    InputReplay replay(*parsed.events);
    std::vector<WindowEvent> out;
    // TakeEventsUpTo appends rather than replaces. Up to frame 2 only the frame 1 event comes out,
    // and asking for 2 again adds nothing. Frame 3 then adds both of its events, leaving three in
    // out.
    replay.TakeEventsUpTo(2, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, Type::KeyDown);
    replay.TakeEventsUpTo(2, out);
    EXPECT_EQ(out.size(), 1u);
    replay.TakeEventsUpTo(3, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[2].type, Type::Close);
}

TEST(InputReplayTest, AReplayedWheelTurnCarriesTheReplayedHeldButtons) {
    // Ctrl comes from the file. The left button comes from the replayed press at frame 2 and ends
    // with the release at frame 4, so only the middle wheel turn also carries kHeldLeftButton.
    InputFileResult parsed =
        Parse("1 wheel up ctrl\n2 mouse down left\n3 wheel up ctrl\n4 mouse up left\n5 wheel up ctrl\n");
    ASSERT_TRUE(parsed.events);
    InputReplay replay(*parsed.events);
    std::vector<WindowEvent> out;
    replay.TakeEventsUpTo(5, out);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].held, kHeldCtrl);
    EXPECT_EQ(out[2].held, kHeldCtrl | kHeldLeftButton);
    EXPECT_EQ(out[4].held, kHeldCtrl);
}

}  // namespace
}  // namespace Quenmoor
