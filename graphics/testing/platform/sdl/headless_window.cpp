#include <fennisk/testing/headless_window.h>

#include <SDL.h>

#include <cstdio>

namespace Fennisk::Testing {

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
    window_ =
        SDL_CreateWindow("fennisk test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640, 480, flags);
    if (window_ == nullptr) std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
}

HeadlessWindow::~HeadlessWindow() {
    if (window_ != nullptr) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
}

void HeadlessWindow::ClientSize(int& width, int& height) const {
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &width, &height);
}

bool HeadlessWindow::IsFullscreen() const {
    return (SDL_GetWindowFlags(static_cast<SDL_Window*>(window_)) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

}  // namespace Fennisk::Testing
