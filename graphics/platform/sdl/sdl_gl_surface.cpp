/*
 * Builds the OpenGL surface and drawing device on the host's SDL window. CreateSdlGlSurface walks
 * kContextRequests in order: SdlGlSurface::MakeContext creates each context and checks that it
 * reaches 3.3, then the caller's usable test is applied. The first context both accept gets a swap
 * interval, has its presentation learned and its X11 background set, and is returned; each refusal
 * is appended to why. SdlGlSurface owns the context but not the window, and forwards drawing calls
 * to SDL. Once WatchContentsLost is called, it runs the stored callback from an SDL event watch.
 * CreateWindowRenderDevice uses GlFunctions::Load as the usable test.
 */
#include "platform/sdl/sdl_gl_surface.h"

#include <SDL.h>
#include <GL/glcorearb.h>

#include <string>

#include <fennisk/center_window.h>
#include <sdl_handles/sdl_handles.h>

#include "platform/gl/gl_functions.h"
#include "platform/gl/gl_render_device.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_presentation.h"
#include "platform/sdl/x11_window_placement.h"

namespace Fennisk {

namespace {

using SdlHandles::GlContextPtr;

// A major of 0 sets no version or profile attributes, so the driver picks its default; what names
// the attempt in the failure report.
struct ContextRequest {
    int major;
    int minor;
    int profile;
    const char* what;
};

// Tried in order: the core profile we write for, then a compatibility
// context, then whatever the driver offers; each must reach 3.3.
constexpr ContextRequest kContextRequests[] = {
    {3, 3, SDL_GL_CONTEXT_PROFILE_CORE, "3.3 core"},
    {3, 3, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY, "3.3 compatibility"},
    {0, 0, 0, "default"},
};

class SdlGlSurface final : public GlSurface {
public:
    explicit SdlGlSurface(SDL_Window* window) : window_(window) {}
    SdlGlSurface(const SdlGlSurface&) = delete;
    SdlGlSurface& operator=(const SdlGlSurface&) = delete;
    // The event watch is registered only once lost_ is set, so it is removed only then, before SDL
    // could call WatchWindowEvents with a destroyed this.
    ~SdlGlSurface() override {
        if (lost_) SDL_DelEventWatch(&SdlGlSurface::WatchWindowEvents, this);
    }

    // Makes a context for `request`; false, with the reason in `why`, when
    // it cannot be made or does not reach 3.3.
    bool MakeContext(const ContextRequest& request, std::string& why);
    void DropContext() { context_.reset(); }

    // Skips SDL_GL_MakeCurrent when this context is already current.
    void MakeCurrent() override {
        if (SDL_GL_GetCurrentContext() != context_.get()) SDL_GL_MakeCurrent(window_, context_.get());
    }
    void Swap() override { SDL_GL_SwapWindow(window_); }
    bool KeepsBackBufferAcrossSwap() const override { return presentation_.keeps_back_buffer; }
    // An empty show_region converts to false, which is how a window system without region showing
    // is reported.
    bool CanShowRegion() const override { return static_cast<bool>(presentation_.show_region); }
    void ShowRegion(int x, int y, int width, int height) override {
        presentation_.show_region(x, y, width, height);
    }
    void LearnPresentation() { presentation_ = LearnWindowPresentation(window_); }
    SurfaceSize DrawableSize() const override { return WindowPixelSize(window_); }
    void* ProcAddress(const char* name) const override { return SDL_GL_GetProcAddress(name); }
    bool KeepsFullColour() const override;
    bool SwitchPresentation(bool windowed, int width, int height) override {
        if (!SetWindowFullscreen(window_, !windowed)) return false;
        if (windowed) CenterWindow(window_, width, height);
        return true;
    }
    // Only the first call registers the watch; later calls just replace the callback, so each
    // surface has at most one registration.
    void WatchContentsLost(std::function<void()> lost) override {
        if (!lost_) SDL_AddEventWatch(&SdlGlSurface::WatchWindowEvents, this);
        lost_ = std::move(lost);
    }

private:
    static int WatchWindowEvents(void* surface, SDL_Event* event);

    SDL_Window* window_;
    GlContextPtr context_;
    std::function<void()> lost_;
    WindowPresentation presentation_;
};

bool SdlGlSurface::MakeContext(const ContextRequest& request, std::string& why) {
    // Attributes are reset first so that the version and profile of an earlier failed attempt do
    // not carry over into the default request.
    SDL_GL_ResetAttributes();
    if (request.major != 0) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, request.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, request.minor);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, request.profile);
    }
    context_.reset(SDL_GL_CreateContext(window_));
    if (!context_) {
        why = SDL_GetError();
        return false;
    }
    GLint major = 0;
    GLint minor = 0;
    // The version is read through the new context's own glGetIntegerv; if that cannot be found,
    // both values stay 0 and the context is refused as version 0.0.
    auto get_integer = reinterpret_cast<PFNGLGETINTEGERVPROC>(SDL_GL_GetProcAddress("glGetIntegerv"));
    if (get_integer != nullptr) {
        get_integer(GL_MAJOR_VERSION, &major);
        get_integer(GL_MINOR_VERSION, &minor);
    }
    // For example, 4.1 passes, while 3.2 fails with "version 3.2, 3.3 needed".
    if (major < 3 || (major == 3 && minor < 3)) {
        why = "version " + std::to_string(major) + "." + std::to_string(minor) + ", 3.3 needed";
        return false;
    }
    return true;
}

// True only when red, green and blue each report 8 bits; any failed query counts as false.
bool SdlGlSurface::KeepsFullColour() const {
    int red = 0;
    int green = 0;
    int blue = 0;
    return SDL_GL_GetAttribute(SDL_GL_RED_SIZE, &red) == 0 &&
           SDL_GL_GetAttribute(SDL_GL_GREEN_SIZE, &green) == 0 &&
           SDL_GL_GetAttribute(SDL_GL_BLUE_SIZE, &blue) == 0 && red == 8 && green == 8 && blue == 8;
}

int SdlGlSurface::WatchWindowEvents(void* surface, SDL_Event* event) {
    auto* self = static_cast<SdlGlSurface*>(surface);
    // Events for other windows are told apart by SDL window id; all the listed window events call
    // lost_, and every other event does nothing.
    if (event->type != SDL_WINDOWEVENT || event->window.windowID != SDL_GetWindowID(self->window_)) return 1;
    switch (event->window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: self->lost_(); break;
    default: break;
    }
    return 1;
}

}  // namespace

std::unique_ptr<GlSurface>
CreateSdlGlSurface(void* window, const std::function<bool(const GlSurface&, std::string&)>& usable,
                   std::string& why) {
    why.clear();
    auto* sdl_window = SdlHandles::AsSdlWindow(window);
    if (sdl_window == nullptr) {
        why = "the window is not an SDL window";
        return nullptr;
    }
    auto surface = std::make_unique<SdlGlSurface>(sdl_window);
    for (const ContextRequest& request : kContextRequests) {
        // Every attempt's failure is kept, so that the one report says why
        // each context was refused.
        std::string attempt;
        // usable is consulted only after MakeContext succeeded, with the new context current as
        // SDL_GL_CreateContext leaves it; its refusal reason also lands in attempt.
        if (surface->MakeContext(request, attempt) && usable(*surface, attempt)) {
            // Wait for the display's refresh when showing a frame, where the
            // driver can; the player paces frames itself either way.
            SDL_GL_SetSwapInterval(1);
            surface->LearnPresentation();
            PaintX11WindowBlackWhereUnshown(window);
            why.clear();
            return surface;
        }
        // The refused context is dropped before the next attempt, so at most one context is alive
        // at a time.
        surface->DropContext();
        // After two failures why reads, for example, "OpenGL 3.3 core context: A; OpenGL 3.3
        // compatibility context: B".
        if (!why.empty()) why += "; ";
        why += std::string("OpenGL ") + request.what + " context: " + attempt;
    }
    return nullptr;
}

std::unique_ptr<RenderDevice> CreateWindowRenderDevice(void* window, int width, int height,
                                                       std::string& why) {
    // A null window or a zero or negative size is refused before any context is made.
    if (window == nullptr || width <= 0 || height <= 0) {
        why = "no window to draw on";
        return nullptr;
    }
    auto surface = CreateSdlGlSurface(
        window,
        [](const GlSurface& candidate, std::string& refusal) {
            // This GlFunctions serves only as the test and goes out of scope when the lambda
            // returns.
            GlFunctions gl;
            return gl.Load(candidate, &refusal);
        },
        why);
    if (!surface) return nullptr;
    return CreateGlRenderDevice(std::move(surface), width, height);
}

}  // namespace Fennisk
