// The player's own work per frame: the update passes (entry 7 of every
// module looked up and called, every object updated highest priority first)
// and the drawing walk, for a scene of many objects, and the creation of
// many objects by one statement. The objects come from
// the test plug-in and do nothing themselves, so what is measured is the
// runner's share of the 16.7 ms frame.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include <fennisk/testing/fake_host.h>
#include <fennisk/testing/recording_render_device.h>
#include <lorquin/shared_state.h>
#include <quenmoor/script_runner.h>

extern "C" __attribute__((visibility("default"))) void QuenmoorTestPluginEvent(const char*) {}

namespace {

// The player's answers: a mouse at rest, and a device only where drawing is
// measured.
Fennisk::Testing::FakeHost g_host;

// A game folder whose script makes `count` quiet objects with spread
// priorities, then waits.
class BenchmarkGame {
public:
    BenchmarkGame(int count, int modules, bool skipping = false)
        : BenchmarkGame(Script(count, modules, skipping)) {}

    // A game folder whose script is `text`.
    explicit BenchmarkGame(const std::string& text) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quenmoor-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
        previous_ = std::filesystem::current_path();
        std::filesystem::create_directories(folder_ / "scr");
        std::ofstream script(folder_ / "scr" / "main.txt");
        script << text;
        script.close();
        std::filesystem::current_path(folder_);
        // The flag word outlives a runner; each benchmark starts a fresh game.
        GetFlagList().flags = 0;
        GetScriptIndex() = nullptr;
    }
    ~BenchmarkGame() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }

private:
    static std::string Script(int count, int modules, bool skipping) {
        std::string script = "LIB";
        for (int i = 0; i < modules; ++i) script += " TestPluginA.dll";
        script += "\nFAKE o[" + std::to_string(count) + "]\n%1 = 0\nFOR %1 " + std::to_string(count) +
                  "\no[%1]\n quiet\n priority %1\nend\nFOR_END\n";
        // An object that skips in every update, as a held skip key does.
        if (skipping) script += "FAKE skipper\nskipper\n quiet\n skip 1 2000000000\nend\n";
        return script + "wait\n";
    }

    std::filesystem::path folder_;
    std::filesystem::path previous_;
};

void BM_FrameUpdate(benchmark::State& state) {
    BenchmarkGame game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Quenmoor::ScriptRunner runner("scr", g_host.RequestFunction());
    for (auto _ : state) benchmark::DoNotOptimize(runner.Update());
    state.counters["objects"] = static_cast<double>(runner.Objects().Size());
}
BENCHMARK(BM_FrameUpdate)->Args({1000, 1})->Args({1000, 8})->Args({100, 1});

void BM_FrameUpdateWhileSkipping(benchmark::State& state) {
    BenchmarkGame game(static_cast<int>(state.range(0)), 1, true);
    Quenmoor::ScriptRunner runner("scr", g_host.RequestFunction());
    for (auto _ : state) benchmark::DoNotOptimize(runner.Update());
    state.counters["objects"] = static_cast<double>(runner.Objects().Size());
}
BENCHMARK(BM_FrameUpdateWhileSkipping)->Arg(1000);

void BM_FrameDraw(benchmark::State& state) {
    BenchmarkGame game(static_cast<int>(state.range(0)), 1);
    Fennisk::Testing::RecordingRenderDevice device;
    g_host.render_device = &device;
    Quenmoor::ScriptRunner runner("scr", g_host.RequestFunction());
    for (auto _ : state) runner.Draw();
    state.counters["objects"] = static_cast<double>(runner.Objects().Size());
    g_host.render_device = nullptr;
}
BENCHMARK(BM_FrameDraw)->Arg(1000);

// One statement that creates an array of objects, as "FAKE a[100000]" does:
// the runner is built (which runs the statement) and torn down again.
void BM_CreateObjectArray(benchmark::State& state) {
    BenchmarkGame game("LIB TestPluginA.dll\nFAKE a[" + std::to_string(state.range(0)) + "]\nwait\n");
    std::size_t created = 0;
    for (auto _ : state) {
        // The previous run's "wait" would stop the next one before it began.
        GetFlagList().flags = 0;
        Quenmoor::ScriptRunner runner("scr", g_host.RequestFunction());
        created = runner.Objects().Size();
    }
    state.counters["objects"] = static_cast<double>(created);
    state.counters["objects_per_second"] =
        benchmark::Counter(static_cast<double>(created), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CreateObjectArray)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
