#include "frame_pacer.h"

namespace Quenmoor {

void FramePacer::start() {
    last_frame_time_ = clock_.nowMs();
    remainder_ = 0;
}

void FramePacer::waitForNextFrame() {
    for (;;) {
        std::uint32_t now = clock_.nowMs();
        std::uint32_t units = (now - last_frame_time_) * kUnitsPerMs + remainder_;
        if (units >= kUnitsPerFrame) {
            last_frame_time_ = now;
            remainder_ = units % kUnitsPerFrame;
            return;
        }
        // The first millisecond at which the units reach a frame; the
        // remainder is below 50 here, so this lies in the future.
        std::uint32_t missing_ms = (kUnitsPerFrame - remainder_ + kUnitsPerMs - 1) / kUnitsPerMs;
        clock_.sleepUntilMs(last_frame_time_ + missing_ms);
    }
}

}  // namespace Quenmoor
