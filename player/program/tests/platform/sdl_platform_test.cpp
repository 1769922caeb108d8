/*
 * Tests the SDL platform by pushing hand-made SDL events into its window's queue and checking the
 * WindowEvents that PollEvents makes of them. It covers motion mapped into picture coordinates,
 * the left and right buttons, vertical wheel turns, keys as numeric codes, focus and closing. The
 * fixture opens a 640x480 window for each test and aims every event at that window's id. Two
 * further tests cover how many drawing threads the software renderer gets and when LP_NUM_THREADS
 * is set.
 */
#include "platform/platform.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include <SDL.h>
#include <sdl_handles/sdl_handles.h>

#include "platform/sdl/software_renderer_threads.h"
#include "window_event.h"

namespace Quenmoor {
namespace {

using Type = WindowEvent::Type;

// SDL events as the desktop would send them, pushed into the queue of a
// headless window and read back through the platform.
class SdlPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform_ = CreateSdlPlatform(true);
        std::string error;
        ASSERT_TRUE(platform_->OpenWindow("window", 640, 480, error)) << error;
        std::vector<WindowEvent> startup;
        // Drains what the window produced while opening, so each Deliver returns only the events
        // the test pushed.
        platform_->PollEvents(startup);
        window_id_ = SDL_GetWindowID(SdlHandles::AsSdlWindow(platform_->NativeWindow()));
    }

    // All the events go into SDL's queue first and one poll reads them back. The result follows
    // the order pushed, and events the platform drops are simply missing from it.
    std::vector<WindowEvent> Deliver(std::vector<SDL_Event> events) {
        for (SDL_Event& event : events) {
            SDL_PushEvent(&event);
        }
        std::vector<WindowEvent> out;
        platform_->PollEvents(out);
        return out;
    }

    SDL_Event Motion(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = window_id_;
        event.motion.x = x;
        event.motion.y = y;
        return event;
    }
    SDL_Event Button(Uint32 type, Uint8 which) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = window_id_;
        event.button.button = which;
        return event;
    }
    SDL_Event Wheel(int x, int y, Uint32 direction) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = window_id_;
        event.wheel.x = x;
        event.wheel.y = y;
        event.wheel.direction = direction;
        return event;
    }
    SDL_Event Key(Uint32 type, SDL_Scancode scancode) {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = window_id_;
        event.key.keysym.scancode = scancode;
        return event;
    }
    SDL_Event SdlWindowEvent(Uint8 which) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = window_id_;
        event.window.event = which;
        return event;
    }

    std::unique_ptr<Platform> platform_;
    Uint32 window_id_ = 0;
};

TEST_F(SdlPlatformTest, MouseEventsBecomeWindowEvents) {
    auto events =
        Deliver({Motion(-1, 300), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE),
                 Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT)});
    // Of the four events pushed, the middle-button press is dropped, leaving the move, the left
    // press and the right release in that order. The move at x = -1 keeps its negative value in
    // this unscaled window.
    ASSERT_EQ(events.size(), 3u) << "the middle button is not tracked";
    EXPECT_EQ(events[0].type, Type::MouseMove);
    EXPECT_EQ(events[0].x, -1);
    EXPECT_EQ(events[0].y, 300);
    EXPECT_EQ(events[1].type, Type::ButtonDown);
    EXPECT_EQ(events[1].button, MouseButton::Left);
    EXPECT_EQ(events[2].type, Type::ButtonUp);
    EXPECT_EQ(events[2].button, MouseButton::Right);
}

TEST_F(SdlPlatformTest, PointerPositionsArePicturePointsInAScaledWindow) {
    // Full screen on a desktop larger than the picture: the picture is
    // scaled and centred, so the pointer is mapped back into it, and a bar
    // reads as the picture's nearest edge.
    const struct {
        int window_width, window_height, x, y, picture_x, picture_y;
    } cases[] = {
        {1280, 960, 3, 5, 1, 2},           {1280, 960, 1279, 959, 639, 479}, {1280, 1024, 640, 10, 320, 0},
        {1280, 1024, 640, 1020, 320, 479}, {1920, 1080, 100, 540, 0, 240},   {640, 480, 17, 300, 17, 300},
    };
    auto* window = SdlHandles::AsSdlWindow(platform_->NativeWindow());
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "window " << c.window_width << "x" << c.window_height
                                          << ", pointer " << c.x << "," << c.y);
        SDL_SetWindowSize(window, c.window_width, c.window_height);
        std::vector<WindowEvent> ignored;
        // Reads away the events the resize produced, so the next Deliver holds just the one
        // motion.
        platform_->PollEvents(ignored);
        auto events = Deliver({Motion(c.x, c.y)});
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].x, c.picture_x);
        EXPECT_EQ(events[0].y, c.picture_y);
    }
}

TEST_F(SdlPlatformTest, WheelTurnsPointAwayFromTheUserWhenPositive) {
    auto events = Deliver({Wheel(0, 1, SDL_MOUSEWHEEL_NORMAL), Wheel(0, 1, SDL_MOUSEWHEEL_FLIPPED),
                           Wheel(3, 0, SDL_MOUSEWHEEL_NORMAL), Wheel(0, -2, SDL_MOUSEWHEEL_NORMAL)});
    ASSERT_EQ(events.size(), 3u) << "a sideways scroll is no wheel turn";
    EXPECT_GT(events[0].wheel_delta, 0);
    EXPECT_LT(events[1].wheel_delta, 0) << "a flipped wheel reports the other way";
    EXPECT_LT(events[2].wheel_delta, 0);
    EXPECT_EQ(events[0].type, Type::Wheel);
}

TEST_F(SdlPlatformTest, KeysArriveAsDirectInputCodes) {
    auto events = Deliver({Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN), Key(SDL_KEYUP, SDL_SCANCODE_KP_ENTER),
                           Key(SDL_KEYDOWN, SDL_SCANCODE_A)});
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, Type::KeyDown);
    EXPECT_EQ(events[0].key, 0x1C);
    EXPECT_EQ(events[1].type, Type::KeyUp);
    EXPECT_EQ(events[1].key, 0x9C);
    EXPECT_EQ(events[2].key, 0x1E);
}

TEST_F(SdlPlatformTest, FocusAndClosing) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    auto events =
        Deliver({SdlWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), SdlWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
                 SdlWindowEvent(SDL_WINDOWEVENT_EXPOSED), SdlWindowEvent(SDL_WINDOWEVENT_CLOSE), quit});
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, Type::Activate);
    EXPECT_EQ(events[1].type, Type::Deactivate);
    EXPECT_EQ(events[2].type, Type::Close);
    EXPECT_EQ(events[3].type, Type::Close) << "SIGTERM and SIGINT arrive as a quit";
}

TEST_F(SdlPlatformTest, TheWindowCanBeRetitledAndClosed) {
    auto* window = SdlHandles::AsSdlWindow(platform_->NativeWindow());
    EXPECT_STREQ(SDL_GetWindowTitle(window), "window");
    platform_->SetWindowTitle("クエンムーア");
    EXPECT_STREQ(SDL_GetWindowTitle(window), "クエンムーア");
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    platform_->CloseWindow();
    EXPECT_EQ(platform_->NativeWindow(), nullptr);
}

// Three quarters of the cores, from two to eight threads.
TEST(SdlPlatformRendererTest, TheSoftwareRendererGetsThreeQuartersOfTheCoresFromTwoToEightThreads) {
    // Each pair is cores and threads: three quarters of the cores rounded down, then held between
    // 2 and 8. So 1 core gives 0, raised to 2, 10 cores give 7, and 12 cores give 9, capped to 8.
    const int cases[][2] = {{1, 2}, {2, 2},  {3, 2},  {4, 3},  {6, 4},
                            {8, 6}, {10, 7}, {12, 8}, {16, 8}, {64, 8}};
    for (const auto& [cores, threads] : cases) {
        EXPECT_EQ(SoftwareRendererThreads(cores), threads) << cores << " cores";
    }
}

// Opening a window asks Mesa's software renderer for that many drawing
// threads, unless the user chose a number.
TEST(SdlPlatformRendererTest, AsksTheSoftwareRendererForItsThreadsUnlessTheUserChose) {
    const char* before = std::getenv("LP_NUM_THREADS");
    // Copies the old value, because the string getenv pointed to may not survive the setenv and
    // unsetenv calls below.
    const std::string kept = before != nullptr ? before : "";
    std::string error;

    // With no value set, opening a window writes the thread count for this machine's core count
    // into the variable.
    unsetenv("LP_NUM_THREADS");
    auto chosen_here = CreateSdlPlatform(true);
    ASSERT_TRUE(chosen_here->OpenWindow("window", 640, 480, error)) << error;
    EXPECT_EQ(std::getenv("LP_NUM_THREADS"), std::to_string(SoftwareRendererThreads(SDL_GetCPUCount())));
    chosen_here.reset();

    // A value the user has set is left as it is.
    setenv("LP_NUM_THREADS", "5", 1);
    auto chosen_by_user = CreateSdlPlatform(true);
    ASSERT_TRUE(chosen_by_user->OpenWindow("window", 640, 480, error)) << error;
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "5");
    chosen_by_user.reset();

    // Puts the variable back as it was, so later tests in the same process see the environment
    // unchanged.
    if (before != nullptr) {
        setenv("LP_NUM_THREADS", kept.c_str(), 1);
    } else {
        unsetenv("LP_NUM_THREADS");
    }
}

}  // namespace
}  // namespace Quenmoor
