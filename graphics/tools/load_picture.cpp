// Loads picture files the way a script's image object does, onto a device
// that only keeps the textures in memory, and reports what became of each.
// Used by measure_picture_memory.sh to find the peak memory of loading a
// picture; it needs no display.

#include <cstdio>

#include <fennisk/set_request.h>
#include <fennisk/testing/fake_host.h>
#include <fennisk/testing/recording_render_device.h>
#include <fennisk/vyn_texture.h>

namespace {

Fennisk::Testing::RecordingRenderDevice g_Device;
Fennisk::Testing::FakeHost g_Host;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PICTURE...\n", argv[0]);
        return 2;
    }
    g_Host.render_device = &g_Device;
    Fennisk::SetRequest(g_Host.RequestFunction());
    for (int i = 1; i < argc; ++i) {
        Fennisk::vynTexture texture;
        const bool loaded = texture.LoadImageA(argv[i]);
        std::printf("%s: %s, %s, draw size %d x %d, texture %d x %d\n", argv[i],
                    loaded ? "loaded" : "not loaded", texture.texture ? "texture made" : "no texture",
                    texture.width, texture.height, texture.tex_width, texture.tex_height);
    }
    return 0;
}
