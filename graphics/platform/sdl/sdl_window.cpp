#include "platform/sdl/sdl_window.h"

#include <SDL.h>

#include <fennisk/center_window.h>
#include <fennisk/picture_transform.h>
#include <lorquin/os/message.h>
#include <sdl_handles/sdl_handles.h>

#include "platform/sdl/x11_window_placement.h"
#include "src/window_placement.h"

namespace Fennisk {

std::optional<DesktopFormat> QueryDesktopFormat(void* window) {
    auto* sdl_window = SdlHandles::AsSdlWindow(window);
    const int display = sdl_window ? SDL_GetWindowDisplayIndex(sdl_window) : 0;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0) {
        Lorquin::TellOnStderr("desktop display mode unknown: %s", SDL_GetError());
        return std::nullopt;
    }
    return DesktopFormat{static_cast<int>(SDL_BITSPERPIXEL(mode.format)),
                         SDL_ISPIXELFORMAT_INDEXED(mode.format) != 0};
}

bool SetWindowFullscreen(void* window, bool fullscreen) {
    auto* sdl_window = SdlHandles::AsSdlWindow(window);
    if (sdl_window == nullptr) return false;
    ForgetWindowPixelSize(window);
    if (IsX11Window(window) && !HasX11WindowManager(window)) {
        // Full screen is a request to the window manager; without one it is
        // never carried out, and SDL waits for it in vain. The window covers
        // the screen itself instead (nothing draws a frame around it), and
        // CenterWindow puts it back.
        if (!fullscreen) return true;
        SDL_Rect desktop;
        const int display = SDL_GetWindowDisplayIndex(sdl_window);
        if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &desktop) != 0 ||
            !PlaceX11Window(window, desktop.x, desktop.y, desktop.w, desktop.h)) {
            Lorquin::TellOnStderr(
                "no full screen: no window manager runs and the screen's size is unknown: %s",
                SDL_GetError());
            return false;
        }
        return true;
    }
    if (SDL_SetWindowFullscreen(sdl_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Lorquin::TellOnStderr("switching to %s failed: %s", fullscreen ? "full screen" : "a window",
                              SDL_GetError());
        return false;
    }
    return true;
}

PictureTransform ShownPicture(void* window, int picture_width, int picture_height) {
    const SurfaceSize size = WindowPixelSize(window);
    return PictureTransform(size.width, size.height, picture_width, picture_height);
}

void CenterWindow(void* window, int width, int height) {
    auto* sdl_window = SdlHandles::AsSdlWindow(window);
    if (sdl_window == nullptr) return;
    ForgetWindowPixelSize(window);
    const bool x11 = IsX11Window(window);
    // On X11 the size goes with the move below, without SDL's wait.
    if (!x11) SDL_SetWindowSize(sdl_window, width, height);
    FrameBorders borders{0, 0, 0, 0};
    if (SDL_GetWindowBordersSize(sdl_window, &borders.top, &borders.left, &borders.bottom, &borders.right) !=
        0) {
        borders = FrameBorders{0, 0, 0, 0};  // no frame known (headless, some window managers)
    }
    SDL_Rect desktop;
    const int display = SDL_GetWindowDisplayIndex(sdl_window);
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &desktop) != 0) {
        if (x11) SDL_SetWindowSize(sdl_window, width, height);
        return;
    }
    const WindowOrigin frame = CenteredFrameOrigin(desktop.w, desktop.h, width, height, borders);
    // The client area is placed; the frame's origin is its top-left minus the
    // borders.
    const int x = desktop.x + frame.x + borders.left;
    const int y = desktop.y + frame.y + borders.top;
    // SDL's own move waits for the window manager (up to 100 ms, all of it
    // when the window does not move), which would stall the frame loop.
    if (!x11 || !PlaceX11Window(window, x, y, width, height)) SDL_SetWindowPosition(sdl_window, x, y);
}

}  // namespace Fennisk
