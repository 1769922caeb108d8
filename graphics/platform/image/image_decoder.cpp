#include "platform/image/image_decoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/image/dds_reader.h"
#include "src/image_size.h"

namespace Fennisk {

namespace {

struct RwCloser {
  void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
struct SurfaceFreer {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using RwPtr = std::unique_ptr<SDL_RWops, RwCloser>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFreer>;

enum class Container { Bmp, Png, Dds, Tga };

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

Container Recognise(const unsigned char* data, std::size_t size) {
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') return Container::Bmp;
  if (size >= 8 && std::memcmp(data, kPngSignature, 8) == 0) return Container::Png;
  if (size >= 4 && std::memcmp(data, "DDS ", 4) == 0) return Container::Dds;
  return Container::Tga;
}

std::uint32_t Le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint32_t Le16(const unsigned char* p) { return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8; }
std::uint32_t Be32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[3]) | static_cast<std::uint32_t>(p[2]) << 8 |
         static_cast<std::uint32_t>(p[1]) << 16 | static_cast<std::uint32_t>(p[0]) << 24;
}

// The decoders size their buffers from the header: refuse absurd sides
// before they allocate anything.
bool HeaderSidesAcceptable(Container container, const unsigned char* data, std::size_t size) {
  std::int64_t width = 0;
  std::int64_t height = 0;
  switch (container) {
    case Container::Bmp: {
      if (size < 26) return false;
      if (Le32(data + 14) == 12) {  // the old 12-byte information header: 16-bit sides
        width = Le16(data + 18);
        height = Le16(data + 20);
      } else {
        width = std::llabs(static_cast<std::int32_t>(Le32(data + 18)));
        height = std::llabs(static_cast<std::int32_t>(Le32(data + 22)));
      }
      break;
    }
    case Container::Png:
      if (size < 24) return false;
      width = Be32(data + 16);
      height = Be32(data + 20);
      break;
    case Container::Tga:
      if (size < 18) return false;
      width = Le16(data + 12);
      height = Le16(data + 14);
      break;
    case Container::Dds:
      return true;  // the DDS reader checks its own header
  }
  return width <= kMaxImageSide && height <= kMaxImageSide;
}

std::optional<DecodedImage> ToArgb(SDL_Surface* decoded) {
  SurfacePtr converted(SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0));
  if (!converted) return std::nullopt;
  if (converted->w <= 0 || converted->h <= 0 || converted->w > kMaxImageSide || converted->h > kMaxImageSide)
    return std::nullopt;
  DecodedImage image{converted->w, converted->h,
                     std::vector<std::uint32_t>(static_cast<std::size_t>(converted->w) * converted->h)};
  if (SDL_LockSurface(converted.get()) != 0) return std::nullopt;
  for (int y = 0; y < converted->h; ++y) {
    const auto* row = static_cast<const unsigned char*>(converted->pixels) + static_cast<std::ptrdiff_t>(y) * converted->pitch;
    std::memcpy(&image.argb[static_cast<std::size_t>(y) * converted->w], row,
                static_cast<std::size_t>(converted->w) * 4);
  }
  SDL_UnlockSurface(converted.get());
  return image;
}

}  // namespace

std::optional<DecodedImage> DecodeImage(const unsigned char* data, std::size_t size) {
  if (data == nullptr || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
  const Container container = Recognise(data, size);
  if (!HeaderSidesAcceptable(container, data, size)) {
    std::fprintf(stderr, "image refused: header too short or larger than %d pixels a side\n", kMaxImageSide);
    return std::nullopt;
  }
  if (container == Container::Dds) return ReadDds(data, size);

  RwPtr rw(SDL_RWFromConstMem(data, static_cast<int>(size)));
  if (!rw) return std::nullopt;
  SurfacePtr decoded;
  switch (container) {
    case Container::Bmp: decoded.reset(IMG_LoadBMP_RW(rw.get())); break;
    case Container::Png: decoded.reset(IMG_LoadPNG_RW(rw.get())); break;
    case Container::Tga: decoded.reset(IMG_LoadTGA_RW(rw.get())); break;
    case Container::Dds: break;
  }
  if (!decoded) return std::nullopt;
  return ToArgb(decoded.get());
}

}  // namespace Fennisk
