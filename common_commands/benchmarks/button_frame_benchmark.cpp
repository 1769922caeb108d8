// The plug-in's share of a frame for buttons and number displays: one update
// pass (hit tests, fade levels, counting tracks) and one draw, against a
// device that takes the draws and does nothing. Goal: well under 1 % of the
// 16.7 ms frame for 1,000 items.

#include <string>

#include <benchmark/benchmark.h>

#include "plugin/entry_points.h"
#include "idle_player.h"
#include "numbers/num_draw.h"
#include "patterns/pattern_button.h"
#include "script_block.h"

namespace {

using pirrelt_benchmark::g_Host;
using pirrelt_benchmark::InstallIdlePlayer;
using pirrelt_benchmark::RunBlock;

// A grid of menu entries of 20 x 10 cells; the cursor rests on one near
// the end, so nearly every entry is hit-tested before one takes the mouse.
void PatternButtonFrame(benchmark::State& state) {
    InstallIdlePlayer();
    const int count = static_cast<int>(state.range(0));
    Pirrelt::PatternButton menu;
    menu.tex.CreateTexture(256, 256, Fennisk::TEXTURE_FORMAT_A8R8G8B8);
    menu.tex.width = 20;
    menu.tex.height = 10;
    std::string block;
    for (int i = 0; i < count; ++i) {
        block += "add_obj " + std::to_string(i % 8 * 2) + "\npos " + std::to_string(i % 32 * 20) + " " +
                 std::to_string(i / 32 * 10) + "\nbutton_speed 8\nlink *chosen\non_mouse *resting\n";
    }
    RunBlock(menu, block);
    g_Host.mouse.x = 630;
    g_Host.mouse.y = (count - 1) / 32 * 10 + 5;
    for (auto _ : state) {
        BeginFrame();
        benchmark::DoNotOptimize(menu.Update());
        menu.Draw();
    }
}
BENCHMARK(PatternButtonFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Numbers of five digits, all counting over a long key.
void NumDrawFrame(benchmark::State& state) {
    InstallIdlePlayer();
    const int count = static_cast<int>(state.range(0));
    Pirrelt::NumDraw display;
    display.tex.CreateTexture(256, 256, Fennisk::TEXTURE_FORMAT_A8R8G8B8);
    display.tex.width = 16;
    display.tex.height = 24;
    std::string block;
    for (int i = 0; i < count; ++i)
        block += "add_obj 10000\npos " + std::to_string(100 + i % 5 * 100) + " " +
                 std::to_string(i / 5 % 20 * 24) + "\nnum_max 99999\nnum_set 99999 65535\n";
    RunBlock(display, block);
    for (auto _ : state) {
        BeginFrame();
        benchmark::DoNotOptimize(display.Update());
        display.Draw();
    }
}
BENCHMARK(NumDrawFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
