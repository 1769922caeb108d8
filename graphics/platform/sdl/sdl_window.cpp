#include "platform/sdl/sdl_window.h"

#include <SDL.h>

#include <cstdio>

#include <fennisk/center_window.h>
#include <fennisk/picture_transform.h>

#include "src/window_placement.h"

namespace Fennisk {

std::optional<DesktopFormat> QueryDesktopFormat(void* window) {
    auto* sdl_window = static_cast<SDL_Window*>(window);
    const int display = sdl_window ? SDL_GetWindowDisplayIndex(sdl_window) : 0;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0) {
        std::fprintf(stderr, "desktop display mode unknown: %s\n", SDL_GetError());
        return std::nullopt;
    }
    return DesktopFormat{static_cast<int>(SDL_BITSPERPIXEL(mode.format)),
                         SDL_ISPIXELFORMAT_INDEXED(mode.format) != 0};
}

bool SetWindowFullscreen(void* window, bool fullscreen) {
    auto* sdl_window = static_cast<SDL_Window*>(window);
    if (sdl_window == nullptr) return false;
    ForgetWindowPixelSize(window);
    if (SDL_SetWindowFullscreen(sdl_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        std::fprintf(stderr, "switching to %s failed: %s\n", fullscreen ? "full screen" : "a window",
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
    auto* sdl_window = static_cast<SDL_Window*>(window);
    if (sdl_window == nullptr) return;
    ForgetWindowPixelSize(window);
    SDL_SetWindowSize(sdl_window, width, height);
    FrameBorders borders{0, 0, 0, 0};
    if (SDL_GetWindowBordersSize(sdl_window, &borders.top, &borders.left, &borders.bottom, &borders.right) !=
        0) {
        borders = FrameBorders{0, 0, 0, 0};  // no frame known (headless, some window managers)
    }
    SDL_Rect desktop;
    const int display = SDL_GetWindowDisplayIndex(sdl_window);
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &desktop) != 0) return;
    const WindowOrigin frame = CenteredFrameOrigin(desktop.w, desktop.h, width, height, borders);
    // SDL places the client area; the frame's origin is its top-left minus the
    // borders.
    SDL_SetWindowPosition(sdl_window, desktop.x + frame.x + borders.left, desktop.y + frame.y + borders.top);
}

}  // namespace Fennisk
