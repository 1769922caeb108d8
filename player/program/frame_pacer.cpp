#include "frame_pacer.h"

namespace Quenmoor {

void FramePacer::Start() {
    last_frame_time_ = clock_.NowMs();
    remainder_ = 0;
}

void FramePacer::WaitForNextFrame() {
    for (;;) {
        std::uint32_t now = clock_.NowMs();
        std::uint32_t units = (now - last_frame_time_) * kUnitsPerMs + remainder_;
        if (units >= kUnitsPerFrame) {
            last_frame_time_ = now;
            remainder_ = units % kUnitsPerFrame;
            return;
        }
        // The first millisecond at which the units reach a frame; the
        // remainder is below 50 here, so this lies in the future.
        std::uint32_t missing_ms = (kUnitsPerFrame - remainder_ + kUnitsPerMs - 1) / kUnitsPerMs;
        clock_.SleepUntilMs(last_frame_time_ + missing_ms);
    }
}

}  // namespace Quenmoor
