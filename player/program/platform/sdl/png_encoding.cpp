/*
 * Encodes a frame as PNG bytes in memory. The picture's ARGB pixels are wrapped in an SDL surface
 * without copying, and SDL_image writes through a custom SDL_RWops whose write callback appends to
 * the caller's vector.
 */
#include "platform/sdl/png_encoding.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fennisk/render_device.h>
#include <sdl_handles/sdl_handles.h>

namespace Quenmoor {
namespace {

std::vector<unsigned char>& Bytes(SDL_RWops* stream) {
    return *static_cast<std::vector<unsigned char>*>(stream->hidden.unknown.data1);
}

// A write-only stream that appends to a byte vector; the encoder only writes
// forward, so seeking merely reports the position.
Sint64 StreamSize(SDL_RWops* stream) { return static_cast<Sint64>(Bytes(stream).size()); }
// Only a seek that stays in place succeeds. Offset 0 from the start returns 0, and offset 0 from
// the current position or end returns the vector size; any other seek returns SDL_SetError's -1.
Sint64 StreamSeek(SDL_RWops* stream, Sint64 offset, int whence) {
    if (offset != 0 || whence == RW_SEEK_SET) {
        return offset == 0 ? 0 : SDL_SetError("the PNG stream cannot seek");
    }
    return StreamSize(stream);
}
size_t StreamRead(SDL_RWops*, void*, size_t, size_t) {
    SDL_SetError("the PNG stream cannot be read");
    return 0;
}
// All size times count bytes are appended, and every item is reported as written.
size_t StreamWrite(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    Bytes(stream).insert(Bytes(stream).end(), bytes, bytes + size * count);
    return count;
}
int StreamClose(SDL_RWops*) { return 0; }

}  // namespace

bool EncodePng(const Fennisk::FramePicture& picture, std::vector<unsigned char>& png, std::string& error) {
    png.clear();
    // The pitch is width times 4 because each pixel is one 32-bit word; the surface borrows
    // picture's pixels, so picture must outlive it.
    SdlHandles::SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(picture.argb.data()), picture.width,
                                           picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_ARGB8888));
    SdlHandles::AllocatedStreamPtr stream(SDL_AllocRW());
    if (!surface || !stream) {
        error = SDL_GetError();
        return false;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    // data1 points at png, so png must stay alive while the stream is used; StreamClose frees
    // nothing.
    stream->hidden.unknown.data1 = &png;
    stream->size = &StreamSize;
    stream->seek = &StreamSeek;
    stream->read = &StreamRead;
    stream->write = &StreamWrite;
    stream->close = &StreamClose;
    // On failure png may already hold part of the encoded bytes.
    if (IMG_SavePNG_RW(surface.get(), stream.get(), 0) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace Quenmoor
