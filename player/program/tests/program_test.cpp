#include "program.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include <fennisk/keyboard_feed.h>
#include <fennisk/testing/recording_render_device.h>
#include <lorquin/shared_state.h>
#include <lorquin/testing/current_folder.h>
#include <lorquin/testing/scratch_folder.h>

#include "clock.h"
#include "host_state.h"
#include "platform/instance_lock.h"
#include "platform/platform.h"
#include "platform/termination_signals.h"

namespace Quenmoor {
namespace {

using Fennisk::Testing::RecordingRenderDevice;
using Type = WindowEvent::Type;

// What the program sees of the desktop, scripted and recorded. Events are
// handed out at the n-th poll: poll 0 comes before frame 1, poll n right
// after frame n, before that iteration's window message. Each poll notes
// the mouse and a key as they stand then, in the program's host state.
class FakePlatform final : public Platform {
public:
    bool OpenWindow(const char* title_utf8, int width, int height, std::string& error) override {
        if (refuse_window) {
            error = "no window today";
            return false;
        }
        window_open = true;
        titles.push_back(title_utf8);
        size = {width, height};
        return true;
    }
    void* NativeWindow() override { return window_open ? this : nullptr; }
    void SetWindowTitle(const char* title_utf8) override { titles.push_back(title_utf8); }
    void RaiseWindow() override { ++raises; }
    void CloseWindow() override {
        if (window_open) {
            device_alive_at_close = host->device != nullptr;
        }
        window_open = false;
    }
    void SetMouseCapture(bool captured) override { captures.push_back(captured); }
    void PollEvents(std::vector<WindowEvent>& events) override {
        left_after_frame.push_back(host->mouse.left);
        x_after_frame.push_back(host->mouse.x);
        key_after_frame.push_back(Fennisk::KeyboardState()[0x1C] & Fennisk::KEY_DOWN_BIT);
        if (polls < scripted.size()) {
            events.insert(events.end(), scripted[polls].begin(), scripted[polls].end());
        }
        if (on_poll) {
            on_poll(polls);
        }
        ++polls;
    }
    bool SavePng(const std::string& path, const Fennisk::FramePicture&, std::string&) override {
        saved.push_back(path);
        return true;
    }

    const HostState* host = nullptr;
    bool refuse_window = false;
    bool window_open = false;
    std::pair<int, int> size;
    std::vector<std::string> titles;
    int raises = 0;
    std::vector<bool> captures;
    std::size_t polls = 0;
    std::vector<std::vector<WindowEvent>> scripted;  // events of each poll
    std::function<void(std::size_t)> on_poll;        // called with the poll's number
    std::vector<int> left_after_frame;
    std::vector<int> x_after_frame;
    std::vector<int> key_after_frame;
    std::vector<std::string> saved;
    bool device_alive_at_close = true;
};

// What a recording device saw, kept when the program destroys the device.
struct DeviceRecord {
    int presents = 0;
    std::vector<std::uint32_t> clears;
    // Each Present ("held" or "shown at once"), ShowHeldFrame ("show") and
    // UseSpareTime ("spare"), with the frame clock's time then.
    std::vector<std::pair<std::string, std::uint32_t>> timeline;
};

class KeptRecordingDevice final : public RecordingRenderDevice {
public:
    KeptRecordingDevice(DeviceRecord& record, Clock& clock) : record_(record), clock_(clock) {}
    ~KeptRecordingDevice() override {
        record_.presents = presents;
        record_.clears = clears;
    }
    void Present() override {
        RecordingRenderDevice::Present();
        Note(holding_ ? "held" : "shown at once");
    }
    void HoldPresentedFrames(bool hold) override { holding_ = hold; }
    void ShowHeldFrame() override { Note("show"); }
    void UseSpareTime() override { Note("spare"); }

private:
    void Note(const char* what) { record_.timeline.emplace_back(what, clock_.NowMs()); }

    DeviceRecord& record_;
    Clock& clock_;
    bool holding_ = false;
};

class OneRaiseLock final : public InstanceLock {
public:
    bool TakeRaiseRequest() override {
        ++asked;
        return std::exchange(pending, false);
    }
    bool pending = true;
    int asked = 0;
};

// A game folder of its own for each test, made the current directory.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        game_.MakeFolder("scr");
        GetFlagList().flags = 0;
        Fennisk::ReleaseAllKeys();
        host_.device_maker = [this] {
            auto device = std::make_unique<KeptRecordingDevice>(record_, clock_);
            device->refuse_scene = refuse_scene_;
            return std::make_unique<Fennisk::vynDevice>(std::move(device), true);
        };
    }
    void TearDown() override { GetFlagList().flags = 0; }

    void WriteScript(const std::string& text) { game_.Write("scr/main.txt", text); }

    int Run(ProgramSettings settings, InstanceLock* lock = nullptr) {
        platform_.host = &host_;
        Program program(platform_, clock_, host_, std::move(settings), lock);
        int status = program.Run();
        frames_run_ = program.FramesRun();
        return status;
    }

    static ProgramSettings Frames(std::uint32_t frames) {
        ProgramSettings settings;
        settings.frames = frames;
        return settings;
    }

    Lorquin::Testing::ScratchFolder game_;
    Lorquin::Testing::CurrentFolder in_game_{game_.Path()};
    FakePlatform platform_;
    HostState host_;
    FixedClock clock_;
    DeviceRecord record_;
    bool refuse_scene_ = false;
    std::uint32_t frames_run_ = 0;
};

TEST_F(ProgramTest, RunsTheRequestedFramesClearingToOpaqueBlack) {
    WriteScript("exit\n");
    EXPECT_EQ(Run(Frames(5)), 0);
    EXPECT_EQ(frames_run_, 5u);
    EXPECT_EQ(record_.presents, 5);
    EXPECT_EQ(record_.clears, std::vector<std::uint32_t>(5, 0xFF000000));
    EXPECT_EQ(platform_.size, std::make_pair(640, 480));
    ASSERT_FALSE(platform_.titles.empty());
    EXPECT_EQ(platform_.titles[0], "window");
    EXPECT_EQ(host_.device, nullptr) << "the device is gone at the end";
}

TEST_F(ProgramTest, EachFrameIsShownWhenTheFrameClockTicks) {
    // Drawn during its frame, shown when the next one is due (three frames a
    // 50 ms), so frames reach the screen evenly however long each took; the
    // last one too, before the game ends. The time before each tick is
    // offered to work put off.
    WriteScript("exit\n");
    EXPECT_EQ(Run(Frames(3)), 0);
    using Step = std::pair<std::string, std::uint32_t>;
    EXPECT_EQ(record_.timeline, (std::vector<Step>{{"held", 0},
                                                   {"spare", 0},
                                                   {"show", 17},
                                                   {"held", 17},
                                                   {"spare", 17},
                                                   {"show", 34},
                                                   {"held", 34},
                                                   {"spare", 34},
                                                   {"show", 50}}));
}

TEST_F(ProgramTest, ZeroFramesRunsOnlyTheFirstStatements) {
    WriteScript("NAME first\n");
    EXPECT_EQ(Run(Frames(0)), 0);
    EXPECT_EQ(frames_run_, 0u);
    EXPECT_EQ(record_.presents, 0);
    EXPECT_EQ(platform_.titles.back(), "first");
}

TEST_F(ProgramTest, EndFlagEndsAtTheNextFrameWithoutDrawing) {
    WriteScript("jump !end\n");
    EXPECT_EQ(Run(Frames(100)), 0);
    EXPECT_EQ(frames_run_, 1u);
    EXPECT_EQ(record_.presents, 0);
}

TEST_F(ProgramTest, AnUnknownWordEndsTheGameAsAFailure) {
    WriteScript("frobnicate\n");
    EXPECT_EQ(Run(Frames(100)), 1);
    EXPECT_EQ(frames_run_, 1u);
}

TEST_F(ProgramTest, NameSetsTheWindowTitleFromShiftJis) {
    WriteScript("NAME \x83\x5e\x83\x43\x83\x67\x83\x8b\nexit\n");
    EXPECT_EQ(Run(Frames(1)), 0);
    EXPECT_EQ(platform_.titles, (std::vector<std::string>{"window", "タイトル"}));
}

TEST_F(ProgramTest, ClosingTheWindowStopsThePlayerBeforeTheWindowGoes) {
    WriteScript("exit\n");
    platform_.scripted = {{}, {}, {WindowEvent{Type::Close}}};
    EXPECT_EQ(Run(Frames(100)), 0);
    // Close arrives after frame 2 and is handled at once; frame 3 finds no
    // player and the quit message ends the loop.
    EXPECT_EQ(frames_run_, 3u);
    EXPECT_EQ(record_.presents, 2);
    EXPECT_FALSE(platform_.window_open);
    EXPECT_FALSE(platform_.device_alive_at_close);
}

TEST_F(ProgramTest, ReplayedCloseEndsTheGameBeforeTheFrameOfItsNumber) {
    // Frames before the close's number are drawn; its own frame is not, the
    // first one included.
    for (std::uint32_t close_at : {4u, 2u, 1u}) {
        SCOPED_TRACE(close_at);
        record_ = DeviceRecord{};
        WriteScript("exit\n");
        ProgramSettings settings = Frames(100);
        settings.replay = {{close_at, WindowEvent{Type::Close}}};
        EXPECT_EQ(Run(std::move(settings)), 0);
        EXPECT_EQ(record_.presents, static_cast<int>(close_at) - 1);
        EXPECT_EQ(frames_run_, close_at);
    }
}

TEST_F(ProgramTest, OneWindowMessagePerFrameWhileKeysArriveAtOnce) {
    WriteScript("exit\n");
    ProgramSettings settings = Frames(5);
    settings.replay = {
        {1, WindowEvent::Button(Type::ButtonDown, MouseButton::Left)},
        {1, WindowEvent::Key(Type::KeyDown, 0x1C)},
        {1, WindowEvent::MouseMove(300, 10)},
        {1, WindowEvent::Button(Type::ButtonUp, MouseButton::Left)},
    };
    EXPECT_EQ(Run(std::move(settings)), 0);
    // Before frame 1, then after each frame: the press is handled before
    // frame 1 (seen as 3 by frame 1, held after it), the move before frame 2,
    // the release before frame 3 (seen as 1 by frame 3, up after it). The
    // key is down for frame 1 as well.
    EXPECT_EQ(platform_.left_after_frame, (std::vector<int>{0, 2, 2, 0, 0, 0}));
    EXPECT_EQ(platform_.x_after_frame, (std::vector<int>{0, 0, 301, 301, 301, 301}));
    EXPECT_EQ(platform_.key_after_frame, (std::vector<int>{0, 0x80, 0x80, 0x80, 0x80, 0x80}));
    EXPECT_EQ(platform_.captures, (std::vector<bool>{true, false}));
}

TEST_F(ProgramTest, WhileReplayingOnlyTheInputFileMovesAndPressesThePointer) {
    WriteScript("exit\n");
    ProgramSettings settings = Frames(6);
    settings.replay = {
        {1, WindowEvent::MouseMove(300, 10)},
        {2, WindowEvent::Button(Type::ButtonDown, MouseButton::Left)},
    };
    // The real pointer wanders over the window, presses and rolls; the game
    // moves the cursor itself once; the window is closed after frame 4.
    WindowEvent glide = WindowEvent::MouseMove(40, 40);
    glide.placed_by_game = true;
    platform_.scripted = {
        {WindowEvent::MouseMove(5, 5)},
        {WindowEvent::MouseMove(600, 400), WindowEvent::Button(Type::ButtonDown, MouseButton::Right)},
        {WindowEvent::Button(Type::ButtonUp, MouseButton::Left), WindowEvent::MouseMove(7, 7)},
        {WindowEvent::Wheel(120, 0), glide, WindowEvent::MouseMove(9, 9)},
        {WindowEvent{Type::Close}},
    };
    EXPECT_EQ(Run(std::move(settings)), 0);
    // The replayed move is handled before frame 1, the replayed press after
    // frame 1 and held from then on, the game's own move after frame 3; no
    // real move, press, release or wheel turn counts.
    EXPECT_EQ(platform_.x_after_frame, (std::vector<int>{0, 301, 301, 301, 40, 40}));
    EXPECT_EQ(platform_.left_after_frame, (std::vector<int>{0, 0, 2, 2, 2, 2}));
    EXPECT_EQ(host_.mouse.right, 0);
    EXPECT_EQ(host_.mouse.wheel, 0);
    // Real input still closes the window: the close is handled after frame 5.
    EXPECT_EQ(frames_run_, 5u);
}

TEST_F(ProgramTest, ARunOfMovesIsOneMessage) {
    WriteScript("exit\n");
    platform_.scripted = {{WindowEvent::MouseMove(1, 1), WindowEvent::MouseMove(2, 2),
                           WindowEvent::MouseMove(600, 3),
                           WindowEvent::Button(Type::ButtonDown, MouseButton::Left)}};
    EXPECT_EQ(Run(Frames(3)), 0);
    // The three moves are handled as one after frame 1, the press after
    // frame 2 (seen by frame 3, held after it).
    EXPECT_EQ(platform_.x_after_frame, (std::vector<int>{0, 0, 602, 602}));
    EXPECT_EQ(platform_.left_after_frame, (std::vector<int>{0, 0, 0, 2}));
}

TEST_F(ProgramTest, ASecondStartBringsTheWindowForward) {
    WriteScript("exit\n");
    OneRaiseLock lock;
    EXPECT_EQ(Run(Frames(60), &lock), 0);
    EXPECT_EQ(platform_.raises, 1);
    // A second of frames looks for such a request four times, not at every
    // frame.
    EXPECT_EQ(lock.asked, 4);
}

// SIGTERM and SIGINT end the run through the normal shut-down, wherever it
// is, with 128 + the signal's number.
TEST_F(ProgramTest, ATerminationSignalEndsTheRun) {
    struct Case {
        const char* name;
        const char* script;
        int signal_number;
        std::size_t at_poll;  // the signal comes with this poll of events
        std::uint32_t frames_run;
    };
    const Case cases[] = {
        {"between frames", "exit\n", SIGINT, 3, 3},
        {"while the script loops before the first frame", "*spin\njump *spin\n", SIGTERM, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform_ = FakePlatform{};
        record_ = DeviceRecord{};
        TerminationSignals signals;
        ASSERT_TRUE(signals.Installed());
        WriteScript(c.script);
        platform_.on_poll = [&c](std::size_t poll) {
            if (poll == c.at_poll) {
                ::raise(c.signal_number);
            }
        };
        EXPECT_EQ(Run(Frames(100)), 128 + c.signal_number);
        EXPECT_EQ(frames_run_, c.frames_run);
        EXPECT_EQ(host_.device, nullptr) << "the device is gone at the end";
    }
}

TEST_F(ProgramTest, AWindowCloseEndsAScriptThatLoopsForever) {
    WriteScript("*spin\njump *spin\n");
    // The first look at the events while the script loops finds the close.
    platform_.scripted = {{WindowEvent{Type::Close}}};
    EXPECT_EQ(Run(Frames(100)), 0);
    EXPECT_EQ(frames_run_, 0u);
    EXPECT_EQ(record_.presents, 0);
    EXPECT_FALSE(platform_.window_open);
    EXPECT_FALSE(platform_.device_alive_at_close);
}

TEST_F(ProgramTest, NoWindowMeansNoGame) {
    WriteScript("exit\n");
    platform_.refuse_window = true;
    EXPECT_EQ(Run(Frames(2)), 1);
    EXPECT_EQ(frames_run_, 0u);
}

TEST_F(ProgramTest, NoDeviceMeansNoGame) {
    WriteScript("exit\n");
    host_.device_maker = [] { return std::make_unique<Fennisk::vynDevice>(nullptr, true); };
    EXPECT_EQ(Run(Frames(2)), 1);
    EXPECT_EQ(frames_run_, 0u);
    EXPECT_EQ(host_.device, nullptr);
}

TEST_F(ProgramTest, AFrameWhoseSceneCannotBeginIsSkipped) {
    WriteScript("exit\n");
    refuse_scene_ = true;
    EXPECT_EQ(Run(Frames(3)), 0);
    EXPECT_EQ(record_.presents, 0);
    EXPECT_TRUE(record_.clears.empty());
}

TEST_F(ProgramTest, AScreenshotThatCannotBeTakenFailsTheRun) {
    WriteScript("exit\n");
    ProgramSettings settings = Frames(3);
    // The recording device rasterises nothing, so it has no picture to give.
    settings.screenshots = {{2, "shot.png"}};
    EXPECT_EQ(Run(std::move(settings)), 1);
    EXPECT_TRUE(platform_.saved.empty());
    EXPECT_EQ(frames_run_, 3u);
}

TEST_F(ProgramTest, AScreenshotAfterTheEndFailsTheRun) {
    WriteScript("jump !end\n");
    ProgramSettings settings = Frames(10);
    settings.screenshots = {{5, "late.png"}};
    EXPECT_EQ(Run(std::move(settings)), 1);
    EXPECT_EQ(frames_run_, 1u);
}

}  // namespace
}  // namespace Quenmoor
