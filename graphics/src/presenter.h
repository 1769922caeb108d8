#pragma once

// Decides how each recorded frame reaches the screen, and leaves the drawing
// to a FrameDrawer: whether a frame is drawn at all (an unchanged one is
// not), whole or only where it changed, into the window or off screen;
// whether it is shown at once or held for the frame clock; when a whole
// picture is owed although nothing changed (the window lost its contents,
// was resized or switched presentation); and that each frame waits until
// the renderer has finished the one shown before the last. Knows nothing of
// OpenGL, so every decision can be checked against a fake drawer.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <fennisk/render_device.h>

#include "src/frame_drawer.h"
#include "src/frame_recording.h"
#include "src/pixel_rect.h"
#include "src/present_log.h"
#include "src/presenter_state.h"
#include "src/resize_redraw.h"

namespace Fennisk {

class Presenter {
public:
    // Presents pictures of width x height pixels through `drawer`, which
    // outlives the presenter.
    Presenter(FrameDrawer& drawer, int width, int height);
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // The scene bracket; the frame's draws are recorded in between.
    bool InScene() const { return state_.Stage() == FrameStage::Recording; }
    void BeginScene();
    void EndScene() { state_.SceneEnded(); }
    FrameRecording& Recording() { return recording_; }
    // Counts the scenes begun: a texture that names the current one was
    // drawn with in this scene.
    std::uint64_t Scene() const { return state_.Scene(); }

    // Draws the recorded commands not drawn yet. Called before a texture the
    // scene drew with changes, so that those draws see the old contents.
    void FlushRecorded();
    // A texture last drawn with in scene `last_scene` is about to change or
    // go: the draws this scene recorded with it are drawn first.
    void BeforeTextureChange(std::uint64_t last_scene) {
        if (InScene() && last_scene == state_.Scene()) FlushRecorded();
    }
    // Draws the frame unless it is unchanged, then shows it or holds it.
    void Present();
    void HoldPresentedFrames(bool hold);
    void ShowHeldFrame();
    // The window system asks for the window's contents again.
    void ContentsLost() { state_.OweWholePicture(); }
    bool SwitchPresentation(bool windowed);
    // Once a frame was shown, does what was put off so as not to delay the
    // first picture: the scaling blit is built, so that the first switch to
    // full screen or resize does not wait for it either. For the time the
    // loop would otherwise sleep, after the frame is presented.
    void UseSpareTime();
    // False when no frame was presented (nothing more to say), or when its
    // picture can no longer be read: that reason goes to `why` when given,
    // else to stderr.
    bool ReadPresentedFrame(FramePicture& picture, std::string* why = nullptr);
    void LogPresentsTo(const char* path) { present_log_.Open(path); }

private:
    // Where the picture goes in the window at the size the window has now.
    PictureTransform ShownTransform() const;
    // Whether this frame can be drawn straight into the window: the window
    // shows the picture at its own size and keeps 8 bits a channel, so the
    // pixels come out as in the off-screen picture, and the frame begins by
    // clearing (after a swap the window's back buffer may hold nothing useful).
    bool CanDrawIntoWindow() const;
    // Where this frame's picture differs from what its target holds, when
    // that is little enough to draw alone; nothing: draw the whole.
    std::optional<PixelRect> AreaToRedraw() const;
    // The picture of the last presented frame drawn again into the
    // off-screen picture, for reading back; false when a texture it used has
    // changed since.
    bool RedrawLastPictureOffscreen(std::string* why);
    // Shows the frame drawn; nothing, and a whole picture owed, when the
    // window no longer has the size the frame was drawn for.
    bool Show();
    // Shows the frame now, or when held, once the frame clock ticks.
    void ShowOrHold();
    void PresentFrame();

    FrameDrawer& drawer_;
    int width_;
    int height_;

    FrameRecording recording_;
    FrameRecording previous_;  // the frame last presented
    PresenterState state_;
    ResizeRedraw resize_redraw_;  // the sizes whole pictures were shown at
    // This frame is drawn because of a size change. It goes off screen, from
    // where it is shown again without a scene when the window system asks
    // for the contents while the size settles.
    bool resizing_ = false;
    SurfaceSize frame_size_ = {};  // the window's size this frame is drawn for

    DrawTarget target_ = DrawTarget::Offscreen;  // this frame's
    PixelRect redrawn_ = {};                     // the part of the target drawn anew
    bool abandoned_ = false;                     // this frame's drawing was stopped part way

    bool holding_frames_ = false;  // frames are shown at the frame clock's tick
    bool shown_any_ = false;       // a frame went to the screen
    bool scaling_blit_built_ = false;
    PresentLog present_log_;
};

}  // namespace Fennisk
