/*
 * Tests the mouse state that window events are folded into. ApplyMouseEvent updates the
 * coordinates, the button bytes and the wheel bits, and says whether the pointer should be
 * captured. EndMouseFrame, run once per render step, ages the values that last one frame. Each
 * test starts from a value-initialised MouseState and feeds events through these two calls in the
 * order the program would.
 */
#include "mouse_input.h"

#include <gtest/gtest.h>

#include <vector>

namespace Quenmoor {
namespace {

using Type = WindowEvent::Type;

// The expected values match the client value read as an unsigned 16-bit number c and stored as c +
// (c >> 8): 256 gives 256 + 1 = 257, 639 gives 639 + 2 = 641, and -1 reads as 65535, plus 255,
// giving 65790.
TEST(MouseInputTest, CoordinatesAreStoredAsCPlusCShiftedBy8) {
    struct Case {
        int client;
        int stored;
    };
    const Case cases[] = {{0, 0},     {255, 255},  {256, 257},         {479, 480},
                          {639, 641}, {-1, 65790}, {-256, 65280 + 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.client);
        MouseState mouse{};
        ApplyMouseEvent(mouse, WindowEvent::MouseMove(c.client, c.client));
        EXPECT_EQ(mouse.x, c.stored);
        EXPECT_EQ(mouse.y, c.stored);
    }
}

// Runs events through the state with render steps in between ("|" in the
// steps below) and checks the left byte after each step.
TEST(MouseInputTest, ButtonBytesOverFrames) {
    struct Step {
        std::vector<WindowEvent> events;  // before the render step
        int left_seen;                    // what the frame's passes see
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    auto down = WindowEvent::Button(Type::ButtonDown, MouseButton::Left);
    auto up = WindowEvent::Button(Type::ButtonUp, MouseButton::Left);
    // The byte reads 3 in the frame of a press, 2 while held, 1 in the frame of a release and 0
    // after that. A press and a release in one frame leave only the release's 1, while a release
    // followed by a press leaves the press's 3.
    const Case cases[] = {
        {"press, hold, release", {{{down}, 3}, {{}, 2}, {{}, 2}, {{up}, 1}, {{}, 0}}},
        {"press and release within one frame", {{{down, up}, 1}, {{}, 0}}},
        {"a second press while held changes nothing", {{{down}, 3}, {{down}, 2}, {{}, 2}}},
        {"release and press again within one frame", {{{down}, 3}, {{up, down}, 3}, {{}, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MouseState mouse{};
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i + 1));
            for (const WindowEvent& event : c.steps[i].events) {
                ApplyMouseEvent(mouse, event);
            }
            EXPECT_EQ(mouse.left, c.steps[i].left_seen);
            EXPECT_EQ(mouse.right, 0) << "the right button is its own byte";
            // The frame ends only after the check, as the program's render step does, so 3 becomes
            // 2 and 1 becomes 0 for the next step.
            EndMouseFrame(mouse);
        }
    }
}

// The first press asks for capture and the release asks to let go; a repeated press or a move
// leaves capture as it is.
TEST(MouseInputTest, CaptureWhileAButtonIsHeld) {
    MouseState mouse{};
    EXPECT_EQ(ApplyMouseEvent(mouse, WindowEvent::Button(Type::ButtonDown, MouseButton::Right)),
              CaptureChange::Capture);
    EXPECT_EQ(mouse.right, 3);
    EXPECT_EQ(ApplyMouseEvent(mouse, WindowEvent::Button(Type::ButtonDown, MouseButton::Right)),
              CaptureChange::None);
    EXPECT_EQ(ApplyMouseEvent(mouse, WindowEvent::Button(Type::ButtonUp, MouseButton::Right)),
              CaptureChange::Release);
    EXPECT_EQ(mouse.right, 1);
    EXPECT_EQ(mouse.left, 0);
    EXPECT_EQ(ApplyMouseEvent(mouse, WindowEvent::MouseMove(3, 4)), CaptureChange::None);
}

TEST(MouseInputTest, WheelBits) {
    struct Case {
        const char* name;
        std::vector<WindowEvent> events;
        int wheel;         // after the events
        int after_render;  // after the next render step
    };
    // As these cases expect, a turn towards the user sets 1 and a turn away sets 2, and Ctrl with
    // no other key or button adds 4. A turn without Ctrl alone replaces the whole byte with its
    // direction bit, while turns with Ctrl alone add up. A zero delta clears the byte, and a
    // render step keeps only the 4.
    const Case cases[] = {
        {"towards the user", {WindowEvent::Wheel(-1, 0)}, 1, 0},
        {"away from the user", {WindowEvent::Wheel(2, 0)}, 2, 0},
        {"away with Ctrl alone", {WindowEvent::Wheel(1, kHeldCtrl)}, 6, 4},
        {"towards with Ctrl alone", {WindowEvent::Wheel(-1, kHeldCtrl)}, 5, 4},
        {"Ctrl with Shift is not Ctrl alone", {WindowEvent::Wheel(1, kHeldCtrl | kHeldShift)}, 2, 0},
        {"Ctrl with a button held is not Ctrl alone",
         {WindowEvent::Wheel(1, kHeldCtrl | kHeldLeftButton)},
         2,
         0},
        {"Ctrl with the middle button is not Ctrl alone",
         {WindowEvent::Wheel(1, kHeldCtrl | kHeldMiddleButton)},
         2,
         0},
        {"both directions in one frame", {WindowEvent::Wheel(1, 0), WindowEvent::Wheel(-1, 0)}, 1, 0},
        {"both directions with Ctrl",
         {WindowEvent::Wheel(1, kHeldCtrl), WindowEvent::Wheel(-1, kHeldCtrl)},
         7,
         4},
        {"the Ctrl bit goes with the next turn without Ctrl alone",
         {WindowEvent::Wheel(1, kHeldCtrl), WindowEvent::Wheel(-1, 0)},
         1,
         0},
        {"a zero delta clears everything",
         {WindowEvent::Wheel(1, kHeldCtrl), WindowEvent::Wheel(0, kHeldCtrl)},
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MouseState mouse{};
        for (const WindowEvent& event : c.events) {
            ApplyMouseEvent(mouse, event);
        }
        EXPECT_EQ(mouse.wheel, c.wheel);
        EndMouseFrame(mouse);
        EXPECT_EQ(mouse.wheel, c.after_render);
    }
}

TEST(MouseInputTest, TheCtrlBitStaysOverFramesUntilTheNextTurn) {
    MouseState mouse{};
    ApplyMouseEvent(mouse, WindowEvent::Wheel(1, kHeldCtrl));
    EndMouseFrame(mouse);
    // Two render steps in a row show that the Ctrl bit does not wear off with frames; only a later
    // turn without Ctrl alone clears it.
    EndMouseFrame(mouse);
    EXPECT_EQ(mouse.wheel, 4);
    ApplyMouseEvent(mouse, WindowEvent::Wheel(1, 0));
    EXPECT_EQ(mouse.wheel, 2);
}

}  // namespace
}  // namespace Quenmoor
