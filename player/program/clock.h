#pragma once

#include <cstdint>

namespace Quenmoor {

// The millisecond clock of the frame pacing. Times are unsigned 32-bit and
// wrap; only differences are meaningful.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint32_t NowMs() = 0;
    // Returns once NowMs() has reached `deadline` (at once if it has).
    virtual void SleepUntilMs(std::uint32_t deadline) = 0;
};

// --fixed-clock: time stands still while a frame runs and jumps to the
// deadline when the loop waits, so every main-loop iteration takes exactly
// one frame of time and nothing ever sleeps.
class FixedClock final : public Clock {
public:
    std::uint32_t NowMs() override { return now_; }
    void SleepUntilMs(std::uint32_t deadline) override {
        if (static_cast<std::int32_t>(deadline - now_) > 0) {
            now_ = deadline;
        }
    }

private:
    std::uint32_t now_ = 0;
};

}  // namespace Quenmoor
