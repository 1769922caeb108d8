#include "src/presenter.h"

#include <string>
#include <utility>

#include <lorquin/os/message.h>

namespace Fennisk {

namespace {

bool SameSize(SurfaceSize a, SurfaceSize b) { return a.width == b.width && a.height == b.height; }

// Where in the window the scaling blit is built: a corner small enough to
// draw again at once.
constexpr int kScalingBlitCorner = 2;

}  // namespace

Presenter::Presenter(FrameDrawer& drawer, int width, int height)
    : drawer_(drawer), width_(width), height_(height) {}

PictureTransform Presenter::ShownTransform() const {
    const SurfaceSize size = drawer_.WindowSize();
    return PictureTransform(size.width, size.height, width_, height_);
}

void Presenter::BeginScene() {
    recording_.Restart();
    abandoned_ = false;
    state_.SceneBegan();
}

void Presenter::FlushRecorded() {
    const auto& commands = recording_.Commands();
    if (state_.DrawnCommands() >= commands.size()) return;
    if (abandoned_) {
        state_.Drew(commands.size());
        return;
    }
    if (state_.DrawingBegun()) {
        drawer_.MakeCurrent();
        abandoned_ = !drawer_.Draw(recording_, state_.DrawnCommands(), target_, nullptr);
        state_.Drew(commands.size());
        return;
    }
    // The held frame is still in the back buffer: show it late rather than
    // draw over it.
    if (state_.Held() == HeldBack::FrameAndLog) ShowHeldFrame();
    drawer_.MakeCurrent();
    // The renderer queues what it is given and draws it later: without a
    // wait, a scene that draws slower than the loop submits piles frames up
    // in memory. Waiting for the frame shown before the last keeps at most
    // one frame drawn ahead of the screen, and a slow scene loses frames
    // instead.
    drawer_.WaitForShownFrame();
    // A texture changing while the scene is drawn is flushed early, and such
    // a frame could not be drawn again for reading back: it goes off-screen.
    const bool scene_ended = state_.Stage() != FrameStage::Recording;
    target_ = scene_ended && CanDrawIntoWindow() ? DrawTarget::Window : DrawTarget::Offscreen;
    redrawn_ = PixelRect{0, 0, width_, height_};
    const std::optional<PixelRect> changed = scene_ended ? AreaToRedraw() : std::nullopt;
    if (changed) {
        redrawn_ = *changed;
        if (!redrawn_.Empty()) abandoned_ = !drawer_.Draw(recording_, 0, target_, &redrawn_);
    } else {
        abandoned_ = !drawer_.Draw(recording_, 0, target_, nullptr);
    }
    state_.Drew(commands.size());
}

bool Presenter::CanDrawIntoWindow() const {
    const auto& commands = recording_.Commands();
    if (!drawer_.WindowKeepsFullColour() || resizing_ || commands.empty() ||
        commands.front().kind != FrameCommand::Kind::Clear) {
        return false;
    }
    return ShownTransform().IsIdentity();
}

std::optional<PixelRect> Presenter::AreaToRedraw() const {
    if (!state_.Holds(target_) || state_.WholePictureOwed()) return std::nullopt;
    const std::optional<PixelRect> changed = recording_.ChangedAreaSince(previous_);
    if (!changed) return std::nullopt;
    const PixelRect area = changed->Intersection(PixelRect{0, 0, width_, height_});
    // Past half the picture, cutting it up saves little.
    if (area.Area() * 2 > static_cast<long long>(width_) * height_) return std::nullopt;
    return area;
}

bool Presenter::Show() {
    // A window system may resize the window between drawing and showing (a
    // held frame waits for the tick): a picture drawn for the old size would
    // show cut or shifted. The next frame is drawn whole for the new one.
    if (!SameSize(drawer_.WindowSize(), frame_size_)) {
        state_.OweWholePicture();
        return false;
    }
    if (target_ == DrawTarget::Offscreen) {
        const PictureTransform shown = ShownTransform();
        drawer_.ShowOffscreen(shown);
        resize_redraw_.WholeFrameShownAt(shown.WindowWidth(), shown.WindowHeight());
        return true;
    }
    if (redrawn_ == PixelRect{0, 0, width_, height_}) resize_redraw_.WholeFrameShownAt(width_, height_);
    // Shown without a swap where the window can: its back buffer then keeps
    // the whole picture, and only what was drawn anew goes to the screen.
    if (drawer_.WindowShowsRegions()) {
        if (!redrawn_.Empty()) drawer_.ShowWindowRegion(redrawn_);
        return true;
    }
    drawer_.SwapWindow();
    return true;
}

void Presenter::Present() {
    PresentFrame();
    if (!holding_frames_) {
        present_log_.Write();
        shown_any_ = true;
    } else if (state_.Held() == HeldBack::Nothing) {
        state_.Hold(HeldBack::Log);
    }
}

void Presenter::HoldPresentedFrames(bool hold) {
    if (!hold) ShowHeldFrame();
    holding_frames_ = hold;
}

void Presenter::ShowHeldFrame() {
    const HeldBack held = state_.Held();
    state_.Release();
    if (held == HeldBack::FrameAndLog) {
        drawer_.MakeCurrent();
        if (Show()) drawer_.MarkShownFrame();
    }
    if (held != HeldBack::Nothing) {
        present_log_.Write();
        shown_any_ = true;
    }
}

void Presenter::ShowOrHold() {
    if (!holding_frames_) {
        if (Show()) drawer_.MarkShownFrame();
        return;
    }
    // Drawing is finished now, so that showing it at the tick takes no time.
    drawer_.FinishDrawing();
    state_.Hold(HeldBack::FrameAndLog);
}

void Presenter::PresentFrame() {
    drawer_.MakeCurrent();
    // Also when nothing asked for the contents: a window manager may resize
    // the window without a word to SDL, or before the surface follows.
    const SurfaceSize size = drawer_.WindowSize();
    // Mesa's software GLX gives the drawing surface the window's new size
    // only after a swap: a frame drawn before one would be drawn into the old
    // size, and show cut and shifted. The window is shown black instead, and
    // this frame is drawn at the new size.
    if (state_.PresentedAny() && !SameSize(size, frame_size_)) {
        drawer_.BlankWindow();
        state_.WindowBlanked();
    }
    frame_size_ = size;
    resizing_ = resize_redraw_.Owed(size.width, size.height);
    if (resizing_) state_.OweWholePicture();
    if (state_.Stage() == FrameStage::Presented) {
        // Nothing new was drawn. Only the off-screen picture survives a swap;
        // a frame drawn into the window is shown again with the next scene.
        if (state_.WholePictureOwed() && state_.Last() == LastPicture::Offscreen) {
            target_ = DrawTarget::Offscreen;
            ShowOrHold();
            state_.LastShownAgain();
        }
        return;
    }
    const bool unchanged = state_.PresentedAny() && !state_.DrawingBegun() && !state_.WholePictureOwed() &&
                           recording_.SamePictureAs(previous_);
    if (unchanged) {
        state_.UnchangedFramePresented();
    } else {
        FlushRecorded();
        if (abandoned_) {
            // Part of a picture is never shown; the target holds none now,
            // and the next frame is drawn whole.
            state_.FrameAbandoned();
        } else {
            ShowOrHold();
            state_.FramePresented(target_, drawer_.WindowShowsRegions() || drawer_.WindowKeepsBackBuffer());
        }
    }
    std::swap(previous_, recording_);
}

bool Presenter::SwitchPresentation(bool windowed) {
    // The held frame belongs to the presentation being left.
    ShowHeldFrame();
    if (!drawer_.SwitchPresentation(windowed)) return false;
    // The drawing and its textures stay; the window's picture must be shown
    // anew at its new size.
    state_.OweWholePicture();
    return true;
}

void Presenter::UseSpareTime() {
    if (scaling_blit_built_ || !shown_any_ || state_.Stage() != FrameStage::Presented) return;
    // A frame drawn into the window, held for the tick or shown and kept
    // for the next frame's changes, is still in its back buffer: the corner
    // the blit writes is drawn again from the frame's commands.
    const bool window_holds_frame = state_.Held() == HeldBack::FrameAndLog ? target_ == DrawTarget::Window
                                                                           : state_.Holds(DrawTarget::Window);
    if (window_holds_frame && !drawer_.CanDrawAgain(previous_)) return;
    drawer_.MakeCurrent();
    const PixelRect corner{0, height_ - kScalingBlitCorner, kScalingBlitCorner, height_};
    drawer_.BuildScalingBlit(corner);
    if (window_holds_frame) drawer_.Draw(previous_, 0, DrawTarget::Window, &corner);
    // Given to the renderer now, so that a held frame is still shown at once.
    drawer_.FinishDrawing();
    scaling_blit_built_ = true;
}

bool Presenter::RedrawLastPictureOffscreen(std::string* why) {
    if (!drawer_.CanDrawAgain(previous_)) {
        constexpr char kChanged[] = "the last picture can no longer be read: a texture it showed has changed";
        if (why != nullptr)
            *why = kChanged;
        else
            Lorquin::TellOnStderr("%s", kChanged);
        return false;
    }
    // A picture stopped part way is not read.
    if (!drawer_.Draw(previous_, 0, DrawTarget::Offscreen, nullptr)) {
        if (why != nullptr) *why = "the last picture was not drawn again: the run was asked to stop";
        return false;
    }
    state_.LastRedrawnOffscreen();
    return true;
}

bool Presenter::ReadPresentedFrame(FramePicture& picture, std::string* why) {
    if (!state_.PresentedAny()) return false;
    drawer_.MakeCurrent();
    // A window that keeps its back buffer holds the picture itself. Other
    // frames drawn straight into the window leave nothing readable behind the
    // swap; the same commands drawn again give the same pixels.
    const bool kept = state_.Holds(DrawTarget::Window) || state_.Holds(DrawTarget::Offscreen);
    if (!kept && !RedrawLastPictureOffscreen(why)) return false;
    drawer_.ReadPicture(state_.Holds(DrawTarget::Window) ? DrawTarget::Window : DrawTarget::Offscreen,
                        picture);
    return true;
}

}  // namespace Fennisk
