#pragma once

#include <cstdint>

#include "clock.h"

namespace Quenmoor {

// Paces the main loop at 60 frames a second, counted as three frames per
// 50 ms: every elapsed millisecond is worth 3 units and a frame is due at 50
// units. What a frame overran is carried (at most 49 units), so short frames
// average exactly 60 a second, while a late frame is not made up by running
// the next ones faster.
class FramePacer {
public:
    explicit FramePacer(Clock& clock) : clock_(clock) {}

    // The current frame starts now, with nothing carried.
    void Start();
    // Waits until the next frame is due, with a single sleep to its deadline
    // (again only if the clock woke us early), then starts that frame.
    void WaitForNextFrame();

    std::uint32_t LastFrameTime() const { return last_frame_time_; }
    std::uint32_t Remainder() const { return remainder_; }

private:
    static constexpr std::uint32_t kUnitsPerMs = 3;
    static constexpr std::uint32_t kUnitsPerFrame = 50;

    Clock& clock_;
    std::uint32_t last_frame_time_ = 0;
    std::uint32_t remainder_ = 0;
};

}  // namespace Quenmoor
