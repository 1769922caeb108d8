#pragma once

// What the OpenGL device needs of the window it draws on: its context made
// current, the back buffer shown, the size the window really has, and the
// window services around presenting. The SDL window gives one
// (platform/sdl/sdl_gl_surface.cpp); tests may give the device a fake.

#include <functional>

#include "src/surface_size.h"

namespace Fennisk {

class GlSurface {
public:
    virtual ~GlSurface() = default;

    // Makes the surface's context the current one of this thread.
    virtual void MakeCurrent() = 0;
    // Shows the window's back buffer; afterwards it holds nothing useful
    // unless KeepsBackBufferAcrossSwap.
    virtual void Swap() = 0;
    // After Swap the back buffer still holds what was drawn (a surface with a
    // single buffer, or one that keeps it across swaps), so a frame may draw
    // only what changed.
    virtual bool KeepsBackBufferAcrossSwap() const = 0;
    // Whether ShowRegion can show parts of the back buffer.
    virtual bool CanShowRegion() const = 0;
    // Shows one rectangle of the back buffer (GL's window pixels, origin at
    // the bottom left) without a swap: the back buffer keeps the whole
    // picture. Only where CanShowRegion.
    virtual void ShowRegion(int x, int y, int width, int height) = 0;
    // The size in pixels the window system really gave the window, which may
    // differ from what was asked for (a full-screen switch that no window
    // manager carried out); 0 x 0 when unknown.
    virtual SurfaceSize DrawableSize() const = 0;
    // The OpenGL entry point of that name in the surface's context, or null.
    virtual void* ProcAddress(const char* name) const = 0;
    // The window's own buffer keeps 8 bits a channel, as the off-screen
    // picture does, so both give the same pixels.
    virtual bool KeepsFullColour() const = 0;
    // Full screen at the desktop's mode, or back to a window whose client area
    // is width x height, centred. False, with the old mode kept, when the
    // switch fails.
    virtual bool SwitchPresentation(bool windowed, int width, int height) = 0;
    // `lost` is called whenever the window system asks for the window's
    // contents again (uncovered, restored, shown, resized).
    virtual void WatchContentsLost(std::function<void()> lost) = 0;
};

}  // namespace Fennisk
