// Feeds arbitrary bytes to the picture loader as a picture file: the header
// read by the extension, the decoder, the colour key and the texture build,
// onto the recording device so that no display is needed. Each input is
// loaded under the extension its content suggests and under one other, since
// a script may name a file with the wrong extension (its header is then read
// in the wrong places and refused). Any bytes must give a texture within the
// limits or none, and draw.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <fennisk/set_request.h>
#include <fennisk/testing/fake_host.h>
#include <fennisk/testing/recording_render_device.h>
#include <fennisk/vyn_texture.h>

#include "src/picture_header.h"

namespace {

Fennisk::Testing::RecordingRenderDevice g_Device;
Fennisk::Testing::FakeHost g_Host;

constexpr const char* kNames[] = {"fuzz.bmp", "fuzz.png", "fuzz.dds", "fuzz.tga"};

void LoadAndDraw(const char* name, const std::uint8_t* data, std::size_t size) {
    Fennisk::vynTexture texture;
    texture.LoadImageFromMemory(name, reinterpret_cast<const char*>(data), size);
    if (!texture.texture) return;
    const int tex_width = texture.texture->Width();
    const int tex_height = texture.texture->Height();
    if (tex_width != texture.tex_width || tex_height != texture.tex_height || tex_width < 2 ||
        tex_width > 1024 || tex_height < 2 || tex_height > 1024 || texture.width > tex_width ||
        texture.height > tex_height)
        std::abort();
    texture.DrawPoly(Fennisk::Vector2{0.0f, 0.0f}, 0xFFFFFFFFu);
    texture.DrawPoly(Fennisk::Vector2{10.0f, 10.0f}, Fennisk::Vector2{2.0f, 2.0f}, 3, 0x80FFFFFFu);
    g_Device.draws.clear();
}

// Larger pictures than this are skipped: one that the loader accepts (up to
// 8192 x 8192) takes seconds to decode under the sanitizers, and only its
// size differs from these. Still above 1024, so resampling is fuzzed too;
// the refusal of larger claims has its own unit tests.
constexpr std::int64_t kMaxFuzzedPixels = std::int64_t{2048} * 2048;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto own = static_cast<std::size_t>(Fennisk::RecognisePicture(data, size));
    const char* own_name = kNames[own];
    const Fennisk::PictureHeader header =
        Fennisk::ReadPictureHeader(Fennisk::ImageExtension(own_name), data, size);
    if (header.verdict == Fennisk::HeaderVerdict::Accepted && header.width * header.height > kMaxFuzzedPixels)
        return 0;
    g_Host.render_device = &g_Device;
    Fennisk::SetRequest(g_Host.RequestFunction());
    g_Device.BeginScene();
    LoadAndDraw(own_name, data, size);
    const std::size_t other = (own + 1 + size % 3) % 4;
    LoadAndDraw(kNames[other], data, size);
    return 0;
}
