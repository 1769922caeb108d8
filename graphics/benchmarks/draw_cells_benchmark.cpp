// CPU time per frame of 1,000 textured cells: through OpenGL with every
// frame different, with frames repeating (not drawn again), and through the
// recording device (the library's own work alone).

#include <benchmark/benchmark.h>

#include <memory>

#include <fennisk/testing/headless_window.h>
#include <fennisk/testing/recording_render_device.h>
#include <fennisk/vyn_device.h>
#include <fennisk/vyn_texture.h>

#include <fennisk/testing/installed_fake_host.h>

namespace Fennisk {
namespace {

constexpr int kCells = 1000;

// One frame is kCells textured cells in a single sprite batch inside a scene, then presented. Each
// new shift moves every x, so the drawn frames differ.
void DrawFrame(RenderDevice& device, vynTexture& texture, int shift) {
    device.SetTexture(nullptr);
    device.BeginScene();
    device.Clear(0xFF000000u);
    device.BeginSprite();
    device.SetVertexFormat(VERTEX_FORMAT_TEXTURED);
    for (int i = 0; i < kCells; ++i) {
        // For example, i = 2 with shift 1 lands at (75, 106). x wraps within 600 and y within 440.
        const Vector2 pos{static_cast<float>((i * 37 + shift) % 600), static_cast<float>((i * 53) % 440)};
        // i % 16 steps through cells 0 to 15 of the texture.
        texture.DrawPoly(pos, Vector2{1.0f, 1.0f}, i % 16, 0xFFFFFFFFu);
    }
    device.EndSprite();
    device.EndScene();
    device.Present();
}

std::unique_ptr<vynTexture> CellTexture() {
    auto texture = std::make_unique<vynTexture>();
    // A 256 x 256 texture with the width and height set to 64 below gives a 4 x 4 grid, the 16
    // indices DrawFrame uses.
    texture->CreateTexture(256, 256, TEXTURE_FORMAT_A8R8G8B8);
    SurfacePixels surface{};
    // If the lock fails, the texture is used without this fill.
    if (texture->LockSurface(surface)) {
        for (int y = 0; y < surface.height; ++y)
            for (int x = 0; x < surface.width; ++x)
                surface.pixels[y * surface.pitch + x] = 0xFF000000u | (x << 16) | (y << 8);
        texture->UnlockSurface();
    }
    texture->width = 64;
    texture->height = 64;
    return texture;
}

void RunOpenGl(benchmark::State& state, bool changing) {
    Testing::HeadlessWindow window;
    Testing::InstalledFakeHost host;
    host.window = window.Get();
    vynDevice device(true);
    // No OpenGL device skips the benchmark instead of failing it.
    if (!device.device) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    // The host is given the device before the texture is made.
    host.render_device = device.device.get();
    auto texture = CellTexture();
    int frame = 0;
    // Passing shift 0 on every iteration repeats the same frame, while ++frame makes each one new.
    for (auto _ : state) DrawFrame(*device.device, *texture, changing ? ++frame : 0);
    texture.reset();
}

void BM_OpenGlEveryFrameDifferent(benchmark::State& state) { RunOpenGl(state, true); }
void BM_OpenGlFramesRepeating(benchmark::State& state) { RunOpenGl(state, false); }

void BM_RecordingDeviceOnly(benchmark::State& state) {
    Testing::InstalledFakeHost host;
    Testing::RecordingRenderDevice device;
    host.render_device = &device;
    auto texture = CellTexture();
    int frame = 0;
    for (auto _ : state) {
        // Recorded draws are cleared each iteration so the list does not grow across the run.
        device.draws.clear();
        DrawFrame(device, *texture, ++frame);
    }
}

BENCHMARK(BM_OpenGlEveryFrameDifferent)->Unit(benchmark::kMillisecond);
// The same benchmark again, timing the whole process's CPU, not just the main thread's, under its
// own name.
BENCHMARK(BM_OpenGlEveryFrameDifferent)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Name("BM_OpenGlEveryFrameDifferent/process");
BENCHMARK(BM_OpenGlFramesRepeating)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenGlFramesRepeating)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Name("BM_OpenGlFramesRepeating/process");
BENCHMARK(BM_RecordingDeviceOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Fennisk

BENCHMARK_MAIN();
