// How fast the built-in statements run: a loop of integer arithmetic with a
// condition and a jump back, the shape of a script's counting loops.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include <lorquin/shared_state.h>
#include <lorquin/vyn_decode.h>
#include <lorquin/vyn_default.h>

namespace {

// Every override does nothing and returns false, so only the built-in statements of def_decode do
// any work.
class Host : public Lorquin::vynDefault {
public:
    bool Update() override { return false; }
    void Draw() override {}
    bool Decode(char*, Lorquin::vynDecode&) override { return false; }

    // Runs the script to its end; returns the number of statements read.
    std::int64_t Run(Lorquin::vynDecode& script) {
        std::int64_t statements = 0;
        while (script.line()) {
            ++statements;
            char* word = script.word();
            // Labels such as "*loop" are counted as statements but are not run.
            if (!word || word[0] == '*') continue;
            def_decode(word, script);
        }
        return statements;
    }
};

void BM_ArithmeticLoop(benchmark::State& state) {
    // The integer and text tables are published through the shared getters for the script to use.
    // Both vectors must outlive every run.
    std::vector<std::int32_t> integers(32, 0);
    std::vector<char> texts(8 * Lorquin::kTextSlotSize, '\0');
    GetDataList() = integers.data();
    GetDataListSize() = 32;
    GetTextList() = texts.data();
    GetTextListSize() = 8;

    // The script's loop bound, 1000 here, as set by the Arg call.
    const int iterations = static_cast<int>(state.range(0));
    const std::string source = "; counting loop\n"
                               "%1 = 0\n"
                               "%2 = 0\n"
                               "*loop\n"
                               "%1 + 1\n"
                               "%2 + %1\n"
                               "%3 = %2\n"
                               "%3 * 3\n"
                               "%3 / 7\n"
                               "%4 = %3\n"
                               "%4 % 5\n"
                               "%5 - %4\n"
                               "if %1 < " +
                               std::to_string(iterations) +
                               "\n"
                               "jump loop\n"
                               "endif\n";
    std::int64_t statements = 0;
    for (auto _ : state) {
        // Each iteration loads the same text into a new reader, so each run starts at the top of
        // the script.
        Lorquin::vynDecode script(nullptr);
        if (!script.LoadText(source)) {
            state.SkipWithError("no room for the script");
            break;
        }
        Host host;
        // The statement count adds up over all iterations. kIsRate divides the total by the
        // measured time, which gives statements per second.
        statements += host.Run(script);
        // Marks the integer data as used, so the script's writes to it are not optimized away.
        benchmark::DoNotOptimize(integers.data());
    }
    state.counters["statements/s"] =
        benchmark::Counter(static_cast<double>(statements), benchmark::Counter::kIsRate);

    // The published pointers are cleared before the vectors are destroyed, so no pointer to freed
    // memory stays published.
    GetDataList() = nullptr;
    GetDataListSize() = 0;
    GetTextList() = nullptr;
    GetTextListSize() = 0;
}
BENCHMARK(BM_ArithmeticLoop)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
