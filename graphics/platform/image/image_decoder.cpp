#include "platform/image/image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sdl_handles/sdl_handles.h>

#include "platform/image/bmp_palette.h"
#include "platform/image/dds_reader.h"
#include "platform/image/tga_orientation.h"
#include "src/image_size.h"

namespace Fennisk {

namespace {

using RwPtr = SdlHandles::OpenedStreamPtr;
using SdlHandles::SurfacePtr;

std::optional<DecodedImage> Refuse(std::string* why, std::string reason) {
    if (why != nullptr) *why = std::move(reason);
    return std::nullopt;
}

// SDL_image's PNG reader does not look at what a read gives back: past the
// end of the data it goes on with whatever its buffer held before, and a cut
// file can then have it read one chunk again and again for ever. Past the end
// this stream gives zero bytes instead, which the decoder refuses as a chunk.
size_t SDLCALL ReadZerosPastTheEnd(SDL_RWops* stream, void* destination, size_t size, size_t count) {
    if (size == 0 || count == 0 || count > SIZE_MAX / size) return 0;
    auto& memory = stream->hidden.mem;
    const size_t wanted = size * count;
    const size_t left = static_cast<size_t>(memory.stop - memory.here);
    const size_t taken = wanted < left ? wanted : left;
    std::memcpy(destination, memory.here, taken);
    memory.here += taken;
    std::memset(static_cast<Uint8*>(destination) + taken, 0, wanted - taken);
    return taken / size;
}

// The decoder's own words, or a plain statement when it left none.
std::string DecoderError(const char* format) {
    const char* error = IMG_GetError();
    if (error == nullptr || *error == '\0') return std::string("the ") + format + " decoder refused it";
    return std::string("the ") + format + " decoder refused it: " + error;
}

// Blits straight into the pixels of the decoded image, so that no third
// full-size copy exists beside the decoder's surface and the result; the
// surface is freed on return, before anything is resampled from the image.
std::optional<DecodedImage> ToArgb(SurfacePtr decoded, std::string* why) {
    const int width = decoded->w;
    const int height = decoded->h;
    if (width <= 0 || height <= 0)
        return Refuse(why, "the decoded picture is " + std::to_string(width) + " x " +
                               std::to_string(height) + " pixels");
    if (static_cast<std::int64_t>(width) * height > kMaxDecodedPixels)
        return Refuse(why, "the decoded picture is " + std::to_string(width) + " x " +
                               std::to_string(height) + " pixels, more than " +
                               std::to_string(kMaxDecodedPixels) + " in all");
    DecodedImage image{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormatFrom(image.argb.data(), width, height, 32, width * 4,
                                                         SDL_PIXELFORMAT_ARGB8888));
    if (!target) return Refuse(why, std::string("no surface for its pixels: ") + SDL_GetError());
    // A copy, not a blend over the empty target; pixels of a colour key the
    // decoder set stay transparent black.
    SDL_SetSurfaceBlendMode(decoded.get(), SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(decoded.get(), nullptr, target.get(), nullptr) != 0)
        return Refuse(why, std::string("its pixels cannot be converted: ") + SDL_GetError());
    return image;
}

}  // namespace

std::optional<DecodedImage> DecodeImage(const PictureHeader& header, const unsigned char* data,
                                        std::size_t size, std::string* why) {
    if (data == nullptr || size == 0) return Refuse(why, "there is no data");
    if (size > static_cast<std::size_t>(INT32_MAX)) return Refuse(why, "the data is too large");
    if (header.verdict != HeaderVerdict::Accepted) return Refuse(why, "the header was refused");
    if (header.format == PictureFormat::Dds) return ReadDds(header, data, size, why);

    // Files the decoder would refuse but that are drawn all the same are
    // decoded from a repaired copy.
    std::optional<std::vector<unsigned char>> repaired;
    const bool mirror = header.format == PictureFormat::Tga && header.right_to_left;
    if (header.format == PictureFormat::Bmp) {
        repaired = BmpWithFullPalette(header, data, size);
    } else if (mirror) {
        repaired = TgaAsLeftToRight(data, size);
    }
    const unsigned char* decoded_data = repaired ? repaired->data() : data;
    const std::size_t decoded_size = repaired ? repaired->size() : size;
    if (decoded_size > static_cast<std::size_t>(INT32_MAX)) return Refuse(why, "the data is too large");

    RwPtr rw(SDL_RWFromConstMem(decoded_data, static_cast<int>(decoded_size)));
    if (!rw) return Refuse(why, std::string("the data cannot be opened as a stream: ") + SDL_GetError());
    rw->read = &ReadZerosPastTheEnd;
    const char* format_name = "";
    // Only this decoding's own error may be quoted as its reason.
    SDL_ClearError();
    SurfacePtr decoded;
    switch (header.format) {
    case PictureFormat::Bmp:
        format_name = "BMP";
        decoded.reset(IMG_LoadBMP_RW(rw.get()));
        break;
    case PictureFormat::Png:
        format_name = "PNG";
        decoded.reset(IMG_LoadPNG_RW(rw.get()));
        break;
    case PictureFormat::Tga:
        format_name = "TGA";
        decoded.reset(IMG_LoadTGA_RW(rw.get()));
        break;
    case PictureFormat::Dds: break;
    }
    if (!decoded) return Refuse(why, DecoderError(format_name));
    std::optional<DecodedImage> image = ToArgb(std::move(decoded), why);
    repaired.reset();
    if (image && mirror) MirrorRows(*image);
    // The decoder reads the fourth byte of a 32-bit BMP as alpha; without an
    // alpha mask in the header that byte is unused and the picture opaque.
    if (image && header.format == PictureFormat::Bmp && !header.bmp_alpha) {
        for (std::uint32_t& pixel : image->argb) pixel |= 0xFF000000u;
    }
    return image;
}

}  // namespace Fennisk
