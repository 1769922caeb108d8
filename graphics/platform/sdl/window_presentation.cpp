#include "platform/sdl/window_presentation.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <EGL/egl.h>

#include <cstring>
#include <string_view>

#include <sdl_handles/sdl_handles.h>

namespace Fennisk {

namespace {

template <typename Function> Function Lookup(const char* name) {
    return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

// What the current EGL surface keeps.
void LearnEglPresentation(WindowPresentation& presentation) {
    const auto current_context = Lookup<EGLContext (*)()>("eglGetCurrentContext");
    const auto current_display = Lookup<EGLDisplay (*)()>("eglGetCurrentDisplay");
    const auto current_surface = Lookup<EGLSurface (*)(EGLint)>("eglGetCurrentSurface");
    const auto query_surface =
        Lookup<EGLBoolean (*)(EGLDisplay, EGLSurface, EGLint, EGLint*)>("eglQuerySurface");
    const auto choose_config =
        Lookup<EGLBoolean (*)(EGLDisplay, const EGLint*, EGLConfig*, EGLint, EGLint*)>("eglChooseConfig");
    const auto config_attribute =
        Lookup<EGLBoolean (*)(EGLDisplay, EGLConfig, EGLint, EGLint*)>("eglGetConfigAttrib");
    if (current_context == nullptr || current_display == nullptr || current_surface == nullptr ||
        query_surface == nullptr || current_context() == EGL_NO_CONTEXT) {
        return;
    }
    const EGLDisplay display = current_display();
    const EGLSurface surface = current_surface(EGL_DRAW);
    EGLint value = 0;
    if (query_surface(display, surface, EGL_RENDER_BUFFER, &value) && value == EGL_SINGLE_BUFFER) {
        presentation.keeps_back_buffer = true;
    } else if (query_surface(display, surface, EGL_SWAP_BEHAVIOR, &value) && value == EGL_BUFFER_PRESERVED) {
        presentation.keeps_back_buffer = true;
    } else if (choose_config != nullptr && config_attribute != nullptr &&
               query_surface(display, surface, EGL_CONFIG_ID, &value)) {
        // A surface whose configuration allows no window is a pbuffer (SDL's
        // offscreen driver) or a pixmap, on which a swap does nothing.
        const EGLint wanted[] = {EGL_CONFIG_ID, value, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint found = 0;
        EGLint surface_types = 0;
        if (choose_config(display, wanted, &config, 1, &found) && found == 1 &&
            config_attribute(display, config, EGL_SURFACE_TYPE, &surface_types)) {
            presentation.keeps_back_buffer = (surface_types & EGL_WINDOW_BIT) == 0;
        }
    }
}

bool HasExtension(const char* extensions, const char* name) {
    const std::size_t length = std::strlen(name);
    for (const char* at = extensions; at != nullptr && (at = std::strstr(at, name)) != nullptr;
         at += length) {
        const bool starts = at == extensions || at[-1] == ' ';
        if (starts && (at[length] == ' ' || at[length] == '\0')) return true;
    }
    return false;
}

void LearnGlxPresentation(SDL_Window* window, WindowPresentation& presentation) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const Window drawable = info.info.x11.window;
    const auto query_extensions = Lookup<const char* (*)(Display*, int)>("glXQueryExtensionsString");
    if (query_extensions == nullptr ||
        !HasExtension(query_extensions(display, DefaultScreen(display)), "GLX_MESA_copy_sub_buffer")) {
        return;
    }
    // Mesa's software GLX shows a frame by copying it into the window; this
    // copies only the part that changed, and leaves the back buffer whole.
    const auto copy_sub_buffer = Lookup<void (*)(Display*, XID, int, int, int, int)>("glXCopySubBufferMESA");
    if (copy_sub_buffer == nullptr) return;
    presentation.show_region = [copy_sub_buffer, display, drawable](int x, int y, int width, int height) {
        copy_sub_buffer(display, drawable, x, y, width, height);
    };
#else
    (void)window;
    (void)presentation;
#endif
}

}  // namespace

WindowPresentation LearnWindowPresentation(void* window) {
    WindowPresentation presentation;
    // Which of the two is behind the context is the video driver's choice: an
    // entry point of the other one may still be found and must not be called.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return presentation;
    const std::string_view name(driver);
    if (name == "x11" && !SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE)) {
        LearnGlxPresentation(SdlHandles::AsSdlWindow(window), presentation);
    } else if (name == "x11" || name == "offscreen" || name == "wayland" || name == "kmsdrm") {
        LearnEglPresentation(presentation);
    }
    return presentation;
}

}  // namespace Fennisk
