/*
 * Drives FramePacer with a hand-stepped clock and checks three things after each wait: where the
 * next frame starts, the remainder carried into the next wait, and how many sleeps were made.
 * Every run calls Start, then repeats one cycle: advance the clock by the frame's work, call
 * WaitForNextFrame, compare. The expected starts show three frames filling 50 ms, as 17, 17 and 16
 * ms. A frame that overruns starts the next at once, and missed whole periods are not made up.
 */
#include "frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace Quenmoor {
namespace {

// A clock that only moves when told to: frame work advances it by hand, a
// sleep jumps to the deadline (or stops `early_wake_ms` short, as a real
// sleep may), and every sleep is recorded.
class FakeClock final : public Clock {
public:
    std::uint32_t NowMs() override { return now; }
    void SleepUntilMs(std::uint32_t deadline) override {
        sleeps.push_back(deadline);
        // The subtraction wraps like the counter, and the signed difference tells whether wake
        // lies ahead of now even across a wrap, so the clock never moves backward; with now 20,
        // deadline 34 and early 3, wake is 31 and now becomes 31.
        std::uint32_t wake = deadline - early_wake_ms;
        if (static_cast<std::int32_t>(wake - now) > 0) {
            now = wake;
        }
        // Only one sleep wakes early, so a following sleep reaches its deadline.
        early_wake_ms = 0;
    }

    std::uint32_t now = 0;
    std::uint32_t early_wake_ms = 0;
    std::vector<std::uint32_t> sleeps;
};

struct Frame {
    std::uint32_t work_ms;     // how long the frame step takes
    std::uint32_t next_start;  // when the next frame starts
    std::uint32_t remainder;   // units carried into the next wait
    // Counts every sleep since the clock was made, so a frame that needs no sleep repeats the
    // previous count.
    std::size_t sleeps;        // sleeps so far
};

TEST(FramePacerTest, PacingArithmetic) {
    struct Case {
        const char* name;
        std::uint32_t start;
        std::vector<Frame> frames;
    };
    const Case cases[] = {
        {"10 ms frames run three frames per 50 ms",
         0,
         {{10, 17, 1, 1}, {10, 34, 2, 2}, {10, 50, 0, 3}, {10, 67, 1, 4}, {10, 84, 2, 5}, {10, 100, 0, 6}}},
        {"a 40 ms frame starts the next at once and carries 20 units",
         0,
         {{40, 40, 20, 0}, {10, 50, 0, 0}, {10, 67, 1, 1}}},
        {"a late frame is not made up: at most 49 units are carried",
         0,
         {{100, 100, 0, 0}, {0, 117, 1, 1}, {33, 150, 0, 1}, {49, 199, 47, 1}}},
        {"instant frames: 17, 17 and 16 ms", 1000, {{0, 1017, 1, 1}, {0, 1034, 2, 2}, {0, 1050, 0, 3}}},
        {"the millisecond counter wraps",
         0xFFFFFFF0u,
         {{10, 0xFFFFFFF0u + 17, 1, 1}, {10, 0xFFFFFFF0u + 34, 2, 2}}},
    };
    // Each case gets its own clock and pacer, so sleep counts and remainders start from nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClock clock;
        clock.now = c.start;
        FramePacer pacer(clock);
        // With start 1000 the first frame begins at 1017, so Start fixes the schedule's origin at
        // the clock's current time.
        pacer.Start();
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i + 1));
            const Frame& frame = c.frames[i];
            clock.now += frame.work_ms;
            pacer.WaitForNextFrame();
            EXPECT_EQ(clock.now, frame.next_start);
            EXPECT_EQ(pacer.LastFrameTime(), frame.next_start);
            EXPECT_EQ(pacer.Remainder(), frame.remainder);
            EXPECT_EQ(clock.sleeps.size(), frame.sleeps);
        }
    }
}

TEST(FramePacerTest, SleepsOnceToTheDeadlineAndAgainOnlyAfterAnEarlyWake) {
    FakeClock clock;
    FramePacer pacer(clock);
    pacer.Start();
    clock.now = 5;
    pacer.WaitForNextFrame();
    EXPECT_EQ(clock.sleeps, (std::vector<std::uint32_t>{17}));

    // The sleep to 34 wakes at 31, short of the deadline, so the pacer is expected to sleep to 34
    // again, recording 34 twice; the first wait needed one sleep since 5 is before 17.
    clock.now = 20;
    clock.early_wake_ms = 3;
    pacer.WaitForNextFrame();
    EXPECT_EQ(clock.sleeps, (std::vector<std::uint32_t>{17, 34, 34}));
    EXPECT_EQ(clock.now, 34u);
}

TEST(FramePacerTest, OneSecondOfShortFramesIsSixtyFrames) {
    FakeClock clock;
    FramePacer pacer(clock);
    pacer.Start();
    int frames = 0;
    // Each frame's 3 ms of work fits well inside its period, so every wait ends on schedule and
    // the sixtieth ends at exactly 1000, which stops the loop.
    while (clock.now < 1000) {
        clock.now += 3;
        pacer.WaitForNextFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(clock.now, 1000u);
}

TEST(FramePacerTest, FixedClockAdvancesExactlyOneFramePerWait) {
    FixedClock clock;
    FramePacer pacer(clock);
    pacer.Start();
    std::vector<std::uint32_t> starts;
    for (int i = 0; i < 6; ++i) {
        pacer.WaitForNextFrame();
        starts.push_back(clock.NowMs());
    }
    // FixedClock is expected to give the same starts as instant frames on FakeClock, each wait
    // moving it straight to the next frame's start.
    EXPECT_EQ(starts, (std::vector<std::uint32_t>{17, 34, 50, 67, 84, 100}));
}

}  // namespace
}  // namespace Quenmoor
