// Wall time of a 1024 x 1024 picture reaching the OpenGL device: its texture
// made and its pixels handed over, as a picture file's load ends.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <fennisk/testing/headless_window.h>
#include <fennisk/vyn_device.h>

#include <fennisk/testing/installed_fake_host.h>

namespace Fennisk {
namespace {

constexpr int kSide = 1024;

void BM_OpenGlPictureLoad(benchmark::State& state) {
    Testing::HeadlessWindow window;
    Testing::InstalledFakeHost host;
    host.window = window.Get();
    vynDevice device(true);
    if (!device.device) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    host.render_device = device.device.get();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kSide) * kSide);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    for (auto _ : state) {
        std::unique_ptr<DeviceTexture> texture =
            device.device->CreateTexture(kSide, kSide, TEXTURE_FORMAT_A8R8G8B8);
        if (!texture) {
            state.SkipWithError("no texture");
            return;
        }
        texture->Upload(pixels.data(), kSide);
        benchmark::DoNotOptimize(texture.get());
    }
}

BENCHMARK(BM_OpenGlPictureLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace Fennisk
