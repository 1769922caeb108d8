#include "platform/sdl/sdl_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <unordered_map>

#include <sdl_handles/sdl_handles.h>

namespace Fennisk {

namespace {

// The X server's answer costs a round trip, and it is wanted for every drawn
// frame and every pointer event. It is kept per window (by SDL's window id,
// which is never reused, unlike a freed window's address) until an SDL event
// of that window or a switch of ours may have changed it, and at most a
// quarter of a second, since a window manager may carry out a resize after
// SDL has reported it and then tell SDL nothing new.
constexpr Uint64 kKeptMilliseconds = 250;

struct KnownSize {
    SurfaceSize size;
    Uint64 asked_at;
};

std::unordered_map<Uint32, KnownSize>& KnownSizes() {
    static std::unordered_map<Uint32, KnownSize> sizes;
    return sizes;
}

int ForgetOnWindowEvents(void*, SDL_Event* event) {
    if (event->type == SDL_WINDOWEVENT) KnownSizes().erase(event->window.windowID);
    return 1;
}

SurfaceSize AskWindowPixelSize(SDL_Window* window) {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
#if defined(SDL_VIDEO_DRIVER_X11)
    // Asked of the X server: SDL takes a full-screen switch for done before
    // a window manager has carried it out, and without one it never is.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) != 0) {
            width = attributes.width;
            height = attributes.height;
        }
    }
#endif
    return SurfaceSize{width, height};
}

}  // namespace

SurfaceSize WindowPixelSize(void* window) {
    auto* sdl_window = SdlHandles::AsSdlWindow(window);
    if (sdl_window == nullptr) return SurfaceSize{0, 0};
    const Uint32 id = SDL_GetWindowID(sdl_window);
    const Uint64 now = SDL_GetTicks64();
    auto& sizes = KnownSizes();
    if (const auto known = sizes.find(id);
        known != sizes.end() && now - known->second.asked_at < kKeptMilliseconds) {
        return known->second.size;
    }
    // Watched once, also when SDL was shut down and started again since.
    SDL_DelEventWatch(&ForgetOnWindowEvents, nullptr);
    SDL_AddEventWatch(&ForgetOnWindowEvents, nullptr);
    const SurfaceSize size = AskWindowPixelSize(sdl_window);
    sizes[id] = KnownSize{size, now};
    return size;
}

void ForgetWindowPixelSize(void* window) {
    if (window != nullptr) KnownSizes().erase(SDL_GetWindowID(SdlHandles::AsSdlWindow(window)));
}

}  // namespace Fennisk
