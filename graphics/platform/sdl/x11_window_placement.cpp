/*
 * Talks to the X server directly through SDL's window-manager info, so the host's window can be
 * placed, checked for a window manager and given a black background without SDL's waits. Each
 * public call first gets the display and window handles through X11Info, and does nothing or
 * returns false when the window is null or not on X11. When SDL is built without its X11 driver,
 * every call compiles to a stub that returns false or does nothing.
 */
#include "platform/sdl/x11_window_placement.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <sdl_handles/sdl_handles.h>
#endif

namespace Fennisk {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
bool X11Info(void* window, SDL_SysWMinfo& info) {
    if (window == nullptr) return false;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(SdlHandles::AsSdlWindow(window), &info) && info.subsystem == SDL_SYSWM_X11;
}
#endif

}  // namespace

bool IsX11Window(void* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    return X11Info(window, info);
#else
    (void)window;
    return false;
#endif
}

bool HasX11WindowManager(void* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    if (!X11Info(window, info)) return false;
    Display* display = info.info.x11.display;
    // With only_if_exists True, an atom that was never interned gives None, meaning no window
    // manager ever set the property, and no further request is made.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // Reads one 32-bit item of the root window's property; a window manager counts as running only
    // when exactly one window id comes back.
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &remaining, &data);
    const bool named = status == Success && type == XA_WINDOW && format == 32 && count == 1;
    // Xlib may hand back data even when the type or count does not match, so it is freed in every
    // case.
    if (data != nullptr) XFree(data);
    return named;
#else
    (void)window;
    return false;
#endif
}

bool PlaceX11Window(void* window, int x, int y, int width, int height) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    if (!X11Info(window, info) || width <= 0 || height <= 0) return false;
    auto* sdl_window = SdlHandles::AsSdlWindow(window);
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    // When the borders are unknown, top and left fall back to 0; bottom and right are not used.
    if (SDL_GetWindowBordersSize(sdl_window, &top, &left, &bottom, &right) != 0) top = left = 0;
    // A window manager places the frame where the client asks for its
    // window (north-west gravity), as SDL's own move does.
    XMoveResizeWindow(info.info.x11.display, info.info.x11.window, x - left, y - top,
                      static_cast<unsigned>(width), static_cast<unsigned>(height));
    // The flush sends the request at once without waiting for any reply, so the call returns
    // immediately.
    XFlush(info.info.x11.display);
    return true;
#else
    (void)window;
    (void)x;
    (void)y;
    (void)width;
    (void)height;
    return false;
#endif
}

void PaintX11WindowBlackWhereUnshown(void* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    if (!X11Info(window, info)) return;
    Display* display = info.info.x11.display;
    XSetWindowBackground(display, info.info.x11.window, BlackPixel(display, DefaultScreen(display)));
    XFlush(display);
#else
    (void)window;
#endif
}

}  // namespace Fennisk
