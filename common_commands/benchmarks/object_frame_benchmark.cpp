// The plug-in's share of a frame: one update pass and one draw of many
// animated objects, against a device that takes the draws and does nothing,
// so that only the plug-in's own work (tracks, queries, quad building) is
// measured. The frame budget is 16.7 ms; the goal is under 1 % of it for
// 1,000 objects.

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "plugin/entry_points.h"
#include "idle_player.h"
#include "objects/polygon_object.h"
#include "objects/screen_object.h"
#include "script_block.h"

namespace {

using pirrelt_benchmark::InstallIdlePlayer;
using pirrelt_benchmark::RunBlock;

// Half pictures, half rectangles; every one moving, scaling, fading and
// changing cells over a long key, so each frame steps and interpolates live
// tracks and draws every object.
std::vector<std::unique_ptr<Pirrelt::ObjectBase>> MakeObjects(int count) {
    std::vector<std::unique_ptr<Pirrelt::ObjectBase>> objects;
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0) {
            auto object = std::make_unique<Pirrelt::ScreenObject>();
            object->tex.CreateTexture(256, 256, Fennisk::TEXTURE_FORMAT_A8R8G8B8);
            object->tex.width = 64;
            object->tex.height = 64;
            objects.push_back(std::move(object));
        } else {
            objects.push_back(std::make_unique<Pirrelt::PolygonObject>());
        }
    }
    const std::string block =
        "size 50 50\npos_add 600 400 65535\nscall_add 2 2 65535\nalpha_add 128 65535\ncolor_add 0 65535\n"
        "image_add 15 65535\n";
    for (auto& object : objects) RunBlock(*object, block);
    return objects;
}

void ObjectFrame(benchmark::State& state) {
    InstallIdlePlayer();
    const int count = static_cast<int>(state.range(0));
    // Fresh objects before their keys run out, so every measured frame does
    // the same work.
    constexpr int kFramesPerSet = 60000;
    std::vector<std::unique_ptr<Pirrelt::ObjectBase>> objects = MakeObjects(count);
    int frames = 0;
    for (auto _ : state) {
        if (++frames == kFramesPerSet) {
            state.PauseTiming();
            objects = MakeObjects(count);
            frames = 0;
            state.ResumeTiming();
        }
        BeginFrame();
        bool busy = false;
        // Updated from the top of the drawing order down, drawn upwards, as
        // the player does.
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) busy = (*it)->Update() || busy;
        for (auto& object : objects) object->Draw();
        benchmark::DoNotOptimize(busy);
    }
}
BENCHMARK(ObjectFrame)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
