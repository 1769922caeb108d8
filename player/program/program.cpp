#include "program.h"

#include <algorithm>

#include <fennisk/center_window.h>
#include <fennisk/keyboard_feed.h>
#include <fennisk/render_device.h>
#include <lorquin/memory_budget.h>
#include <lorquin/os/encoding.h>
#include <lorquin/run_outcome.h>
#include <lorquin/shared_state.h>

#include "application.h"
#include "exit_status.h"
#include "host_requests.h"
#include "host_state.h"
#include "mouse_input.h"
#include "platform/instance_lock.h"
#include "platform/memory_reuse.h"
#include "platform/platform.h"
#include "platform/termination_signals.h"
#include "report.h"

namespace Quenmoor {
namespace {

// The window title before a NAME statement changes it.
constexpr char kInitialTitle[] = "window";

}  // namespace

Program::Program(Platform& platform, Clock& clock, HostState& host, ProgramSettings settings,
                 InstanceLock* instance_lock)
    : platform_(platform), host_(host), pacer_(clock), settings_(std::move(settings)),
      replay_(std::move(settings_.replay)), replaying_(!replay_.Empty()), instance_lock_(instance_lock) {
    AnswerRequestsFrom(&host_);
}

Program::~Program() {
    StopPlayer();
    host_.window = nullptr;
    host_.instance = nullptr;
    platform_.CloseWindow();
    AnswerRequestsFrom(nullptr);
}

int Program::Run() {
    if (!CreateMainWindow() || !StartPlayer()) {
        StopPlayer();
        return EndOnTerminationSignal() ? status_ : kExitFailure;
    }
    if (application_->Interrupted()) {
        EndInterruptedRun();
        return status_;
    }
    if ((settings_.frames && *settings_.frames == 0) || EndOnTerminationSignal()) {
        OnDestroy();
        return status_;
    }
    pacer_.Start();
    PumpEvents(1);
    // Replayed events numbered 1 belong before frame 1's step like every
    // later number before its frame's: one message step ahead of the first
    // frame gives them that, and leaves one message per frame after it.
    // (A close handled here ends the game at frame 1, as a close numbered N
    // ends it at frame N.)
    if (replaying_) {
        HandleOneMessage();
    }
    for (frame_ = 1;; ++frame_) {
        RunFrame();
        PumpEvents(frame_ + 1);
        if (!HandleOneMessage()) {
            break;
        }
        if (EndOnTerminationSignal()) {
            break;
        }
        if (host_.device && host_.device->device) host_.device->device->UseSpareTime();
        pacer_.WaitForNextFrame();
        ShowDrawnFrame();
        // The last frame was shown, on time, like every other.
        if (settings_.frames && frame_ >= *settings_.frames) {
            OnDestroy();
            break;
        }
    }
    if (ended_by_signal_) {
        return status_;
    }
    for (const ScreenshotRequest& request : settings_.screenshots) {
        if (request.frame > frame_) {
            ReportProblem("no picture for --screenshot " + std::to_string(request.frame) + ":" +
                          request.file + ": the game ended after frame " + std::to_string(frame_));
            status_ = kExitFailure;
        }
    }
    return status_;
}

bool Program::CreateMainWindow() {
    std::string error;
    if (!platform_.OpenWindow(kInitialTitle, host_.screen_width, host_.screen_height, error)) {
        ReportProblem(error);
        return false;
    }
    host_.instance = &platform_;
    host_.window = platform_.NativeWindow();
    Fennisk::CenterWindow(host_.window, host_.screen_width, host_.screen_height);
    return true;
}

void Program::SetWindowTitle(const char* title_cp932) {
    if (host_.window) {
        platform_.SetWindowTitle(title_cp932 ? Lorquin::Cp932ToUtf8(title_cp932).c_str() : "");
    }
}

bool Program::StartPlayer() {
    AnswerRequest(REQUEST_CREATE);
    if (!host_.device || !host_.device->device) {
        // The device has shown its message and said why; without it nothing
        // can be drawn, and the exit status tells.
        return false;
    }
    // Each frame is drawn during its frame and shown when the frame clock
    // next ticks (ShowDrawnFrame), so frames reach the screen evenly spaced
    // however long each took to draw.
    host_.device->device->HoldPresentedFrames(true);
    // A frame of very many large objects can take the renderer minutes; a
    // signal ends it and the run at once, its picture unshown.
    host_.device->device->AskWhileDrawing([] { return PendingTerminationSignal() != 0; });
    Lorquin::ForgetRunMistake();
    RunnerHooks hooks;
    hooks.set_window_title = [this](const char* title_cp932) { SetWindowTitle(title_cp932); };
    hooks.interrupted = [this] { return ReadingInterrupted(); };
    hooks.stop_requested = [] { return PendingTerminationSignal() != 0; };
    last_event_look_ = std::chrono::steady_clock::now();
    application_ = std::make_unique<Application>("scr", &AnswerRequest, hooks);
    return true;
}

void Program::StopPlayer() {
    // The runner goes first: its objects and plug-ins may still hold
    // textures of the device.
    application_.reset();
    AnswerRequest(REQUEST_DESTROY);
}

void Program::OnDestroy() {
    // The message was shown when the mistake was made; the status tells a
    // run that checks a game that it failed. A signal's status says more.
    if (Lorquin::RunEndedOnMistake() && !ended_by_signal_) status_ = kExitFailure;
    StopPlayer();
    quit_posted_ = true;
}

bool Program::ReadingInterrupted() {
    auto now = std::chrono::steady_clock::now();
    if (now - last_event_look_ < kEventLookInterval) {
        return false;
    }
    last_event_look_ = now;
    // The events due by now: before frame 1 those numbered 1, during frame
    // N's step those up to N.
    PumpEvents(std::max<std::uint32_t>(frame_, 1));
    for (const WindowEvent& message : messages_) {
        if (message.type == WindowEvent::Type::Close) {
            return true;
        }
    }
    return false;
}

void Program::EndInterruptedRun() {
    if (EndOnTerminationSignal()) {
        return;
    }
    // The script never gave the loop a chance to handle the close in turn.
    HandleMessage(WindowEvent{WindowEvent::Type::Close});
}

bool Program::EndOnTerminationSignal() {
    if (ended_by_signal_) {
        return true;
    }
    int signal_number = PendingTerminationSignal();
    if (signal_number == 0) {
        return false;
    }
    ended_by_signal_ = signal_number;
    status_ = ExitStatusForSignal(signal_number);
    OnDestroy();
    return true;
}

void Program::RunFrame() {
    if ((GetFlagList().flags & Lorquin::FLAG_END) || !application_) {
        OnDestroy();
        TakeScreenshots(false);
        return;
    }
    host_.input->Get();
    application_->Update();
    if (application_->Interrupted()) {
        EndInterruptedRun();
        TakeScreenshots(false);
        return;
    }
    application_->Render();
    if (application_->Interrupted()) {
        EndInterruptedRun();
        TakeScreenshots(false);
        return;
    }
    TakeScreenshots(true);
    ReturnMemoryGivenUp();
}

void Program::ReturnMemoryGivenUp() {
    // Deleted text objects, replaced pictures: blocks of a megabyte or so sit
    // in the middle of the heap, where keeping a little free memory for the
    // next frame would keep all of it.
    given_back_since_return_ += Lorquin::GetMemoryBudget().TakeGivenBack();
    if (given_back_since_return_ >= kGivenUpBeforeReturn) {
        given_back_since_return_ = 0;
        // The renderer frees a deleted texture's storage only once the
        // frames that drew it are done: the next frames return that too.
        returns_left_ = kFramesOfReturn;
    }
    if (returns_left_ == 0) return;
    --returns_left_;
    ReturnFreedMemory();
}

void Program::ShowDrawnFrame() {
    if (host_.device && host_.device->device) host_.device->device->ShowHeldFrame();
}

void Program::TakeScreenshots(bool rendered) {
    if (ended_by_signal_) {
        // The run was ended on purpose; its exit status says so.
        return;
    }
    for (const ScreenshotRequest& request : settings_.screenshots) {
        if (request.frame != frame_) {
            continue;
        }
        Fennisk::FramePicture picture;
        std::string error;
        std::string unread;
        if (!rendered || !host_.device || !host_.device->device->ReadPresentedFrame(picture, &unread)) {
            // A signal that stopped the read-back ends the run: the exit
            // status tells.
            if (EndOnTerminationSignal()) return;
            // A frame that was shown but cannot be read back says why.
            error = "no picture for --screenshot " + std::to_string(request.frame) + ":" + request.file +
                    ": frame " + std::to_string(frame_) +
                    (unread.empty() ? " presented nothing" : ": " + unread);
        } else if (platform_.SavePng(request.file, picture, error)) {
            continue;
        } else if (EndOnTerminationSignal()) {
            // The signal ended the write: the exit status tells.
            return;
        }
        ReportProblem(error);
        status_ = kExitFailure;
    }
}

void Program::PumpEvents(std::uint32_t frame) {
    incoming_.clear();
    platform_.PollEvents(incoming_);
    if (replaying_) {
        // The input file is the game's only pointer: a real pointer over the
        // window (reported all the more once a replayed press captures the
        // mouse) would otherwise move, press and roll in between the
        // replayed events and change what the game does. Moves the game makes
        // itself stay, as they do without a window.
        std::erase_if(incoming_, [](const WindowEvent& event) { return event.IsRealPointer(); });
    }
    replay_.TakeEventsUpTo(frame, incoming_);
    for (const WindowEvent& event : incoming_) {
        if (event.IsKey()) {
            // The keyboard is read as a device state, not through the
            // window's messages, so keys never wait behind them.
            Fennisk::SetKeyDown(event.key, event.type == WindowEvent::Type::KeyDown);
        } else if (event.type == WindowEvent::Type::MouseMove && !messages_.empty() &&
                   messages_.back().type == WindowEvent::Type::MouseMove) {
            // Like a desktop's message queue, keep only the newest of a run
            // of moves: only one message is handled per frame.
            messages_.back() = event;
        } else {
            messages_.push_back(event);
        }
    }
    if (instance_lock_ && frame % kFramesPerRaiseCheck == 0 && instance_lock_->TakeRaiseRequest()) {
        platform_.RaiseWindow();
    }
}

bool Program::HandleOneMessage() {
    if (quit_posted_) {
        return false;
    }
    if (!messages_.empty()) {
        WindowEvent event = messages_.front();
        messages_.pop_front();
        HandleMessage(event);
    }
    return true;
}

void Program::HandleMessage(const WindowEvent& event) {
    using Type = WindowEvent::Type;
    switch (event.type) {
    case Type::Activate:
        if (host_.input) {
            host_.input->Start();
        }
        break;
    case Type::Deactivate:
        if (host_.input) {
            host_.input->Stop();
        }
        break;
    case Type::Close:
        // Closing destroys the window: the player stops first, while the
        // window and its graphics context still exist.
        OnDestroy();
        host_.window = nullptr;
        platform_.CloseWindow();
        break;
    default:
        switch (ApplyMouseEvent(host_.mouse, event)) {
        case CaptureChange::Capture: platform_.SetMouseCapture(true); break;
        case CaptureChange::Release: platform_.SetMouseCapture(false); break;
        case CaptureChange::None: break;
        }
        break;
    }
}

}  // namespace Quenmoor
