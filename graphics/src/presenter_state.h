#pragma once

// What the presenter knows between calls, as a few named states, and every
// change of them in one place: how far the frame being recorded has come,
// which target still holds the picture presented last, what waits for the
// frame clock, and whether a whole picture is owed although nothing changed.

#include <cstddef>
#include <cstdint>

#include "src/frame_drawer.h"

namespace Fennisk {

// How far the frame being recorded has come.
enum class FrameStage {
    Presented,  // no scene began since the last Present
    Recording,  // between BeginScene and EndScene
    Recorded,   // the scene ended; its Present is still to come
};

// What still holds the picture of the frame presented last.
enum class LastPicture {
    None,       // nothing was presented yet
    Gone,       // it went into a window that keeps nothing across a swap
    InWindow,   // the window's back buffer keeps it
    Offscreen,  // the off-screen picture is it
};

// What waits for the frame clock's tick.
enum class HeldBack {
    Nothing,
    Log,          // the present log's line of a frame with nothing to show
    FrameAndLog,  // a drawn frame to show, and its line
};

class PresenterState {
public:
    FrameStage Stage() const { return stage_; }
    // Commands of this frame's recording already drawn; none before its
    // first draw, so drawing then begins a frame.
    std::size_t DrawnCommands() const { return drawn_commands_; }
    bool DrawingBegun() const { return drawn_commands_ > 0; }
    LastPicture Last() const { return last_; }
    bool PresentedAny() const { return last_ != LastPicture::None; }
    // Whether `target` holds the picture presented last.
    bool Holds(DrawTarget target) const {
        return last_ == (target == DrawTarget::Window ? LastPicture::InWindow : LastPicture::Offscreen);
    }
    HeldBack Held() const { return held_; }
    bool WholePictureOwed() const { return whole_picture_owed_; }
    std::uint64_t Scene() const { return scene_; }

    void SceneBegan() {
        stage_ = FrameStage::Recording;
        drawn_commands_ = 0;
        ++scene_;
    }
    void SceneEnded() {
        if (stage_ == FrameStage::Recording) stage_ = FrameStage::Recorded;
    }
    void Drew(std::size_t commands) { drawn_commands_ = commands; }
    // The frame was presented: drawn into `target` and shown or held, where
    // the window keeps its back buffer or not; nothing more is owed.
    void FramePresented(DrawTarget target, bool window_keeps_picture) {
        stage_ = FrameStage::Presented;
        if (target == DrawTarget::Offscreen) {
            last_ = LastPicture::Offscreen;
        } else {
            last_ = window_keeps_picture ? LastPicture::InWindow : LastPicture::Gone;
        }
        whole_picture_owed_ = false;
    }
    // The frame's drawing was stopped part way and nothing was shown: the
    // target it went into holds no whole picture, and the next is drawn whole.
    void FrameAbandoned() {
        stage_ = FrameStage::Presented;
        if (last_ != LastPicture::None) last_ = LastPicture::Gone;
        whole_picture_owed_ = true;
    }
    // The frame equals the last one: nothing was drawn or shown.
    void UnchangedFramePresented() { stage_ = FrameStage::Presented; }
    // The off-screen picture was shown again, and the window's back buffer
    // now holds no picture of its own.
    void LastShownAgain() {
        last_ = LastPicture::Offscreen;
        whole_picture_owed_ = false;
    }
    // The last picture was drawn again off screen to be read back.
    void LastRedrawnOffscreen() { last_ = LastPicture::Offscreen; }
    // The window was shown black: its back buffer no longer holds the last
    // picture (the off-screen one still does).
    void WindowBlanked() {
        if (last_ == LastPicture::InWindow) last_ = LastPicture::Gone;
    }
    // The window lost its picture, changed size or presentation, or a frame
    // could not be shown.
    void OweWholePicture() { whole_picture_owed_ = true; }
    void Hold(HeldBack held) { held_ = held; }
    void Release() { held_ = HeldBack::Nothing; }

private:
    FrameStage stage_ = FrameStage::Presented;
    std::size_t drawn_commands_ = 0;
    LastPicture last_ = LastPicture::None;
    HeldBack held_ = HeldBack::Nothing;
    bool whole_picture_owed_ = false;
    std::uint64_t scene_ = 0;  // counts the scenes begun
};

}  // namespace Fennisk
