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

#include <fennisk/render_device.h>

#include "src/frame_drawer.h"
#include "src/frame_recording.h"
#include "src/pixel_rect.h"
#include "src/present_log.h"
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
    bool InScene() const { return in_scene_; }
    void BeginScene();
    void EndScene() { in_scene_ = false; }
    FrameRecording& Recording() { return recording_; }

    // Draws the recorded commands not drawn yet. Called before a texture the
    // scene drew with changes, so that those draws see the old contents.
    void FlushRecorded();
    // Draws the frame unless it is unchanged, then shows it or holds it.
    void Present();
    void HoldPresentedFrames(bool hold);
    void ShowHeldFrame();
    // The window system asks for the window's contents again.
    void ContentsLost() { whole_picture_owed_ = true; }
    bool SwitchPresentation(bool windowed);
    bool ReadPresentedFrame(FramePicture& picture);
    void LogPresentsTo(const char* path) { present_log_.Open(path); }

private:
    PictureTransform Shown() const;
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
    bool RedrawLastPictureOffscreen();
    void Show();
    // Shows the frame now, or when held, once the frame clock ticks.
    void ShowOrHold();
    void PresentFrame();

    FrameDrawer& drawer_;
    int width_;
    int height_;

    FrameRecording recording_;
    FrameRecording previous_;         // the frame last presented
    std::size_t drawn_commands_ = 0;  // commands of recording_ already drawn
    bool in_scene_ = false;
    bool scene_recorded_ = false;  // a scene began since the last Present
    bool must_show_ = false;       // the target changed during this scene
    bool presented_any_ = false;

    // A whole picture must be drawn and shown, even of an unchanged frame.
    bool whole_picture_owed_ = false;
    ResizeRedraw resize_redraw_;  // the sizes whole pictures were shown at
    // This frame is drawn because of a size change; the window's surface may
    // still have its old size until a swap, so the frame goes off screen.
    bool resizing_ = false;

    DrawTarget target_ = DrawTarget::Offscreen;  // this frame's
    PixelRect redrawn_ = {};                     // the part of the target drawn anew
    bool offscreen_holds_last_ = false;          // the off-screen picture is the one last presented
    // The window's back buffer holds the picture last presented and keeps it
    // (the window shows parts of it without swapping, or keeps it across a
    // swap).
    bool window_holds_last_ = false;

    bool holding_frames_ = false;
    bool show_pending_ = false;      // a drawn frame waits for ShowHeldFrame
    bool present_unlogged_ = false;  // a Present waits for ShowHeldFrame to log it
    PresentLog present_log_;
};

}  // namespace Fennisk
