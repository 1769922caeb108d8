#pragma once

// What the presenter needs of the drawing below it: facts about the window,
// and drawing, showing and reading pictures exactly as told. The OpenGL
// drawer (platform/gl/gl_drawer.h) is the one the program uses; the
// presenter's tests give it a fake that records what it was told.

#include <cstddef>

#include <fennisk/picture_transform.h>
#include <fennisk/render_device.h>

#include "src/frame_recording.h"
#include "src/pixel_rect.h"
#include "src/surface_size.h"

namespace Fennisk {

// Where a frame is drawn: the off-screen picture at its own size, which is
// shown by scaling it into the window, or the window's back buffer itself.
enum class DrawTarget { Offscreen, Window };

class FrameDrawer {
public:
    virtual ~FrameDrawer() = default;

    // The size in pixels the window really has now; 0 x 0 when unknown.
    virtual SurfaceSize WindowSize() const = 0;
    // The window keeps 8 bits a channel, so a picture drawn straight into it
    // has the pixels of the off-screen one.
    virtual bool WindowKeepsFullColour() const = 0;
    // The window can show rectangles of its back buffer without a swap, and
    // its back buffer then keeps the whole picture.
    virtual bool WindowShowsRegions() const = 0;
    // The window's back buffer keeps its contents across a swap.
    virtual bool WindowKeepsBackBuffer() const = 0;

    // Makes the drawing context the current one of this thread.
    virtual void MakeCurrent() = 0;
    // Shows the window black (its back buffer cleared and swapped). A surface
    // that takes up the window's new size only after a swap has it for the
    // next frame, which is then drawn at the size the window has.
    virtual void BlankWindow() = 0;
    // Draws the commands of `recording` from index `from` on into `target`;
    // with `only`, just the pixels inside it, from the fans that touch it.
    // False when the drawing was abandoned part way because the question
    // given to the device (RenderDevice::AskWhileDrawing) said stop: the
    // target then holds part of the picture.
    virtual bool Draw(const FrameRecording& recording, std::size_t from, DrawTarget target,
                      const PixelRect* only) = 0;
    // Shows the off-screen picture in the window where `shown` puts it
    // (scaled, aspect kept, black bars around it) and swaps.
    virtual void ShowOffscreen(const PictureTransform& shown) = 0;
    // Has the renderer build now what showing the picture scaled needs (a
    // software renderer builds it at the first use, some 70 ms), by scaling
    // a pixel into `area` of the window's back buffer, whose pixels there are
    // then wrong.
    virtual void BuildScalingBlit(const PixelRect& area) = 0;
    // Shows the window's back buffer with a swap.
    virtual void SwapWindow() = 0;
    // Shows one rectangle of the window's back buffer without a swap.
    virtual void ShowWindowRegion(const PixelRect& area) = 0;
    // Hands everything drawn so far to the renderer without waiting.
    virtual void FinishDrawing() = 0;
    // Marks the frame just shown; WaitForShownFrame returns once the
    // renderer has finished every marked frame but the last (at once when
    // there is none), so the last may still be drawn meanwhile.
    virtual void MarkShownFrame() = 0;
    virtual void WaitForShownFrame() = 0;
    // Whether every texture `recording` drew with still exists with the
    // contents it had then, so drawing it again gives the same picture.
    virtual bool CanDrawAgain(const FrameRecording& recording) const = 0;
    // The picture held by `source`, top row first, alpha 0xFF.
    virtual void ReadPicture(DrawTarget source, FramePicture& picture) = 0;
    // Full screen, or back to a window the picture's size; false when the
    // switch failed and the old presentation stays.
    virtual bool SwitchPresentation(bool windowed) = 0;
};

}  // namespace Fennisk
