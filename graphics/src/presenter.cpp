#include "src/presenter.h"

#include <cstdio>
#include <utility>

namespace Fennisk {

Presenter::Presenter(FrameDrawer& drawer, int width, int height)
    : drawer_(drawer), width_(width), height_(height) {}

PictureTransform Presenter::Shown() const {
    const SurfaceSize size = drawer_.WindowSize();
    return PictureTransform(size.width, size.height, width_, height_);
}

void Presenter::BeginScene() {
    in_scene_ = true;
    scene_recorded_ = true;
    recording_.Restart();
    drawn_commands_ = 0;
    must_show_ = false;
}

void Presenter::FlushRecorded() {
    const auto& commands = recording_.Commands();
    if (drawn_commands_ >= commands.size()) return;
    // The held frame is still in the back buffer: show it late rather than
    // draw over it.
    if (drawn_commands_ == 0 && show_pending_) ShowHeldFrame();
    drawer_.MakeCurrent();
    // The renderer queues what it is given and draws it later: without a
    // wait, a scene that draws slower than the loop submits piles frames up
    // in memory. Waiting for the frame shown before the last keeps at most
    // one frame drawn ahead of the screen, and a slow scene loses frames
    // instead.
    if (drawn_commands_ == 0) drawer_.WaitForShownFrame();
    // A texture changing while the scene is drawn is flushed early, and such
    // a frame could not be drawn again for reading back: it goes off-screen.
    if (drawn_commands_ == 0) {
        target_ = !in_scene_ && CanDrawIntoWindow() ? DrawTarget::Window : DrawTarget::Offscreen;
    }
    redrawn_ = PixelRect{0, 0, width_, height_};
    if (drawn_commands_ == 0 && !in_scene_) {
        if (const std::optional<PixelRect> changed = AreaToRedraw()) {
            redrawn_ = *changed;
            if (!redrawn_.Empty()) drawer_.Draw(recording_, 0, target_, &redrawn_);
            drawn_commands_ = commands.size();
            must_show_ = true;
            return;
        }
    }
    drawer_.Draw(recording_, drawn_commands_, target_, nullptr);
    drawn_commands_ = commands.size();
    must_show_ = true;
}

bool Presenter::CanDrawIntoWindow() const {
    const auto& commands = recording_.Commands();
    if (!drawer_.WindowKeepsFullColour() || resizing_ || commands.empty() ||
        commands.front().kind != FrameCommand::Kind::Clear) {
        return false;
    }
    return Shown().IsIdentity();
}

std::optional<PixelRect> Presenter::AreaToRedraw() const {
    const bool holds_last = target_ == DrawTarget::Window ? window_holds_last_ : offscreen_holds_last_;
    if (!holds_last || whole_picture_owed_ || !presented_any_) return std::nullopt;
    const std::optional<PixelRect> changed = recording_.ChangedAreaSince(previous_);
    if (!changed) return std::nullopt;
    const PixelRect area = changed->Intersection(PixelRect{0, 0, width_, height_});
    // Past half the picture, cutting it up saves little.
    if (area.Area() * 2 > static_cast<long long>(width_) * height_) return std::nullopt;
    return area;
}

void Presenter::Show() {
    if (target_ == DrawTarget::Offscreen) {
        const PictureTransform shown = Shown();
        drawer_.ShowOffscreen(shown);
        resize_redraw_.Shown(shown.WindowWidth(), shown.WindowHeight());
        return;
    }
    if (redrawn_ == PixelRect{0, 0, width_, height_}) resize_redraw_.Shown(width_, height_);
    // Shown without a swap where the window can: its back buffer then keeps
    // the whole picture, and only what was drawn anew goes to the screen.
    if (drawer_.WindowShowsRegions()) {
        if (!redrawn_.Empty()) drawer_.ShowWindowRegion(redrawn_);
        return;
    }
    drawer_.SwapWindow();
}

void Presenter::Present() {
    PresentFrame();
    if (holding_frames_) {
        present_unlogged_ = true;
    } else {
        present_log_.Write();
    }
}

void Presenter::HoldPresentedFrames(bool hold) {
    if (!hold) ShowHeldFrame();
    holding_frames_ = hold;
}

void Presenter::ShowHeldFrame() {
    if (show_pending_) {
        show_pending_ = false;
        drawer_.MakeCurrent();
        Show();
        drawer_.MarkShownFrame();
    }
    if (present_unlogged_) {
        present_unlogged_ = false;
        present_log_.Write();
    }
}

void Presenter::ShowOrHold() {
    if (!holding_frames_) {
        Show();
        drawer_.MarkShownFrame();
        return;
    }
    // Drawing is finished now, so that showing it at the tick takes no time.
    drawer_.FinishDrawing();
    show_pending_ = true;
}

void Presenter::PresentFrame() {
    drawer_.MakeCurrent();
    // Also when nothing asked for the contents: a window manager may resize
    // the window without a word to SDL, or before the surface follows.
    const SurfaceSize size = drawer_.WindowSize();
    resizing_ = resize_redraw_.Owed(size.width, size.height);
    if (resizing_) whole_picture_owed_ = true;
    if (!scene_recorded_) {
        // Nothing new was drawn. Only the off-screen picture survives a swap;
        // a frame drawn into the window is shown again with the next scene.
        if (presented_any_ && whole_picture_owed_ && offscreen_holds_last_) {
            target_ = DrawTarget::Offscreen;
            window_holds_last_ = false;
            ShowOrHold();
            whole_picture_owed_ = false;
        }
        return;
    }
    scene_recorded_ = false;
    const bool unchanged =
        presented_any_ && !must_show_ && !whole_picture_owed_ && recording_.SamePictureAs(previous_);
    if (!unchanged) {
        FlushRecorded();
        ShowOrHold();
        presented_any_ = true;
        offscreen_holds_last_ = target_ == DrawTarget::Offscreen;
        window_holds_last_ = target_ == DrawTarget::Window &&
                             (drawer_.WindowShowsRegions() || drawer_.WindowKeepsBackBuffer());
        whole_picture_owed_ = false;
    }
    std::swap(previous_, recording_);
}

bool Presenter::SwitchPresentation(bool windowed) {
    // The held frame belongs to the presentation being left.
    ShowHeldFrame();
    if (!drawer_.SwitchPresentation(windowed)) return false;
    // The drawing and its textures stay; the window's picture must be shown
    // anew at its new size.
    whole_picture_owed_ = true;
    return true;
}

bool Presenter::RedrawLastPictureOffscreen() {
    if (!drawer_.CanDrawAgain(previous_)) {
        std::fprintf(stderr, "the last picture can no longer be read: a texture it showed has changed\n");
        return false;
    }
    drawer_.Draw(previous_, 0, DrawTarget::Offscreen, nullptr);
    offscreen_holds_last_ = true;
    return true;
}

bool Presenter::ReadPresentedFrame(FramePicture& picture) {
    if (!presented_any_) return false;
    drawer_.MakeCurrent();
    // A window that keeps its back buffer holds the picture itself. Other
    // frames drawn straight into the window leave nothing readable behind the
    // swap; the same commands drawn again give the same pixels.
    if (!window_holds_last_ && !offscreen_holds_last_ && !RedrawLastPictureOffscreen()) return false;
    drawer_.ReadPicture(window_holds_last_ ? DrawTarget::Window : DrawTarget::Offscreen, picture);
    return true;
}

}  // namespace Fennisk
