/*
 * Loads a PNG with SDL_image and returns it as tightly packed ARGB words, so tests compare pixels
 * as single 32-bit numbers; a file that fails to load or convert gives nullopt.
 */
#include "end_to_end.h"

#include <SDL.h>
#include <SDL_image.h>

#include <sdl_handles/sdl_handles.h>

namespace EndToEnd {

std::optional<Picture> LoadPng(const std::string& path) {
    SdlHandles::SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        return std::nullopt;
    }
    SdlHandles::SurfacePtr surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!surface) {
        return std::nullopt;
    }
    Picture picture;
    picture.width = surface->w;
    picture.height = surface->h;
    picture.argb.resize(static_cast<std::size_t>(surface->w) * surface->h);
    for (int y = 0; y < surface->h; ++y) {
        // Rows step by pitch, which may exceed width times four, so each row is copied on its own.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch);
        std::copy(row, row + surface->w, picture.argb.begin() + static_cast<std::ptrdiff_t>(y) * surface->w);
    }
    return picture;
}

}  // namespace EndToEnd
