#pragma once
// Owners of SDL's objects, and the one conversion of the opaque window
// pointer that crosses the libraries (the host's REQUEST_WINDOW answer) back
// into SDL's window. Every platform layer that talks to SDL uses these, so
// each object is released one way only.

#include <SDL.h>

#include <memory>

namespace SdlHandles {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
// A stream opened by SDL (from a file or memory): closed, which frees it.
struct StreamClose {
    void operator()(SDL_RWops* stream) const { SDL_RWclose(stream); }
};
// A stream made by SDL_AllocRW with our own functions: only freed.
struct StreamFree {
    void operator()(SDL_RWops* stream) const { SDL_FreeRW(stream); }
};
struct WindowDestroy {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct GlContextDelete {
    void operator()(void* context) const { SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context)); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;
using OpenedStreamPtr = std::unique_ptr<SDL_RWops, StreamClose>;
using AllocatedStreamPtr = std::unique_ptr<SDL_RWops, StreamFree>;
using WindowPtr = std::unique_ptr<SDL_Window, WindowDestroy>;
using GlContextPtr = std::unique_ptr<void, GlContextDelete>;

// The window as the host hands it around (an untyped pointer, null when there
// is none) is SDL's window.
inline SDL_Window* AsSdlWindow(void* window) { return static_cast<SDL_Window*>(window); }

}  // namespace SdlHandles
