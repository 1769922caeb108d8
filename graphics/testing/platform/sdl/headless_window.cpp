#include <fennisk/testing/headless_window.h>

#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdio>

#include <sdl_handles/sdl_handles.h>

namespace Fennisk::Testing {

std::uint32_t WindowPixel(int x, int y) {
    auto bind = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(SDL_GL_GetProcAddress("glBindFramebuffer"));
    auto read = reinterpret_cast<decltype(&glReadPixels)>(SDL_GL_GetProcAddress("glReadPixels"));
    bind(GL_FRAMEBUFFER, 0);
    std::uint32_t pixel = 0;
    read(x, 480 - 1 - y, 1, 1, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &pixel);
    return pixel | 0xFF000000u;
}

void FillWindow(std::uint32_t argb) {
    auto bind = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(SDL_GL_GetProcAddress("glBindFramebuffer"));
    auto clear_colour = reinterpret_cast<decltype(&glClearColor)>(SDL_GL_GetProcAddress("glClearColor"));
    auto clear = reinterpret_cast<decltype(&glClear)>(SDL_GL_GetProcAddress("glClear"));
    bind(GL_FRAMEBUFFER, 0);
    clear_colour(((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f, 1);
    clear(GL_COLOR_BUFFER_BIT);
}

HeadlessWindow::HeadlessWindow(bool opengl) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
        return;
    }
    // SDL unloads the OpenGL library with the last OpenGL window, and the
    // driver's own allocations then show up as leaks of an unknown module that
    // no suppression can name. One reference held for the whole test process
    // keeps the driver loaded and its allocations attributable.
    static const bool kept_loaded = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)kept_loaded;
    const Uint32 flags = SDL_WINDOW_HIDDEN | (opengl ? SDL_WINDOW_OPENGL : 0);
    window_.reset(
        SDL_CreateWindow("fennisk test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640, 480, flags));
    if (window_ == nullptr) std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
}

void HeadlessWindow::Destroy::operator()(void* window) const {
    SdlHandles::WindowDestroy{}(SdlHandles::AsSdlWindow(window));
}

void HeadlessWindow::ClientSize(int& width, int& height) const {
    SDL_GetWindowSize(SdlHandles::AsSdlWindow(window_.get()), &width, &height);
}

bool HeadlessWindow::IsFullscreen() const {
    return (SDL_GetWindowFlags(SdlHandles::AsSdlWindow(window_.get())) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

}  // namespace Fennisk::Testing
