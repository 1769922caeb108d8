/*
 * Saves a Canvas as a PNG. Its ARGB vector becomes the pixels of an SDL surface with a pitch of
 * four bytes per pixel, and SDL_image writes the file. A failed surface or save prints SDL's
 * error.
 */
#include "png_writer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include <sdl_handles/sdl_handles.h>

namespace DemoImages {

bool WritePng(const Canvas& canvas, const std::string& path) {
    SdlHandles::SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(canvas.argb.data()), canvas.width,
                                           canvas.height, 32, canvas.width * 4, SDL_PIXELFORMAT_ARGB8888));
    // The short-circuit keeps IMG_SavePNG from being called with a null surface.
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        std::fprintf(stderr, "demo_images: cannot write %s: %s\n", path.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace DemoImages
