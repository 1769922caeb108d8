#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "exit_status.h"
#include "frame_pacer.h"
#include "input_replay.h"
#include "window_event.h"

namespace Quenmoor {

class Application;
class Clock;
class InstanceLock;
class Platform;
struct HostState;

// How a run of the program is set up, besides the platform and the clock.
struct ProgramSettings {
    std::optional<std::uint32_t> frames;  // end after this many frames
    std::vector<ScreenshotRequest> screenshots;
    std::vector<ReplayEvent> replay;
    bool headless = false;
};

// The program's shell: opens the window, creates the device and the player,
// runs the main loop (one frame step, at most one window message, the wait
// for the next frame) and shuts everything down in order. The game folder is
// the current directory. The request function answers from `host` while the
// program exists.
class Program {
public:
    Program(Platform& platform, Clock& clock, HostState& host, ProgramSettings settings,
            InstanceLock* instance_lock = nullptr);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Runs the game to its end; the process's exit status: 0 when the game
    // ended (script, window closed, --frames reached), 1 when it could not run
    // or a requested screenshot could not be written, 128 + N when it was
    // ended by termination signal N.
    int Run();

    // Frame steps run so far.
    std::uint32_t FramesRun() const { return frame_; }

private:
    bool CreateMainWindow();
    bool StartPlayer();
    void StopPlayer();
    void RunFrame();
    // Hands freed memory back to the system once the script has given up
    // kGivenUpBeforeReturn bytes of what it held.
    void ReturnMemoryGivenUp();
    static constexpr std::uint64_t kGivenUpBeforeReturn = std::uint64_t{16} << 20;
    static constexpr int kFramesOfReturn = 4;
    // Takes the events that arrived (and the replayed ones numbered up to
    // `frame`): keys reach the keyboard state at once, window messages queue.
    void PumpEvents(std::uint32_t frame);
    // Handles at most one queued window message; false once the quit
    // message is retrieved.
    bool HandleOneMessage();
    void HandleMessage(const WindowEvent& event);
    // NAME: retitles the window while it is open.
    void SetWindowTitle(const char* title_cp932);
    void OnDestroy();
    // Shows the frame RunFrame drew and held back for the frame clock's tick.
    void ShowDrawnFrame();
    void TakeScreenshots(bool rendered);
    // The runner's interruption hook: true on a termination signal, or when
    // a look at the window's events (every kEventLookInterval) finds a close.
    bool ReadingInterrupted();
    // Ends the run after the runner was interrupted: as a close of the
    // window, or as the end by a termination signal.
    void EndInterruptedRun();
    // True (and the player stopped) when a termination signal came.
    bool EndOnTerminationSignal();

    // A close must end even a script that never stops reading, well within
    // a second; looking costs an event poll, so not at every question.
    static constexpr std::chrono::milliseconds kEventLookInterval{20};
    // A second start's request to come forward is looked for this often
    // (four times a second), not at every frame.
    static constexpr std::uint32_t kFramesPerRaiseCheck = 15;

    Platform& platform_;
    HostState& host_;
    FramePacer pacer_;
    ProgramSettings settings_;
    InputReplay replay_;
    bool replaying_;
    InstanceLock* instance_lock_;
    std::unique_ptr<Application> application_;
    std::deque<WindowEvent> messages_;
    std::vector<WindowEvent> incoming_;
    bool quit_posted_ = false;
    int ended_by_signal_ = 0;
    std::chrono::steady_clock::time_point last_event_look_{};
    std::uint32_t frame_ = 0;
    // Bytes the script's objects, pictures and text surfaces gave up since
    // freed memory last went back to the system.
    std::uint64_t given_back_since_return_ = 0;
    int returns_left_ = 0;
    int status_ = kExitSuccess;
};

}  // namespace Quenmoor
