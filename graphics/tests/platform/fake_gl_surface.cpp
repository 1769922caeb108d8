#include "tests/platform/fake_gl_surface.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace Fennisk::Testing {

FakeGlSurface::FakeGlSurface(void* window, FakeSurfaceLog& log, FakePresentation presentation)
    : window_(window), log_(log), presentation_(presentation) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    context_ = SDL_GL_CreateContext(static_cast<SDL_Window*>(window_));
    if (context_ == nullptr) std::fprintf(stderr, "OpenGL context: %s\n", SDL_GetError());
}

FakeGlSurface::~FakeGlSurface() {
    if (context_ != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
}

void FakeGlSurface::MakeCurrent() {
    if (SDL_GL_GetCurrentContext() != context_)
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), context_);
}

void FakeGlSurface::Swap() {
    ++log_.swaps;
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

void FakeGlSurface::ShowRegion(int x, int y, int width, int height) {
    EXPECT_TRUE(presentation_.shows_regions) << "a region shown on a surface that cannot";
    log_.regions.push_back(ShownRegion{x, y, width, height});
}

void* FakeGlSurface::ProcAddress(const char* name) const { return SDL_GL_GetProcAddress(name); }

bool FakeGlSurface::SwitchPresentation(bool windowed, int, int) {
    log_.switches.push_back(windowed);
    return true;
}

}  // namespace Fennisk::Testing
