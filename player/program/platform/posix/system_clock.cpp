/*
 * Counts milliseconds since construction from the monotonic clock as a wrapping 32-bit value,
 * sleeps until such a count, and resolves paths with realpath.
 */
#include "platform/system_clock.h"

#include <limits.h>
#include <stdlib.h>
#include <time.h>

#include <cerrno>

namespace Quenmoor {
namespace {

constexpr std::int64_t kNsPerMs = 1000000;
constexpr std::int64_t kNsPerSecond = 1000000000;

std::int64_t MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

}  // namespace

SystemClock::SystemClock() : origin_ns_(MonotonicNs()) {}

std::uint32_t SystemClock::NowMs() {
    return static_cast<std::uint32_t>((MonotonicNs() - origin_ns_) / kNsPerMs);
}

void SystemClock::SleepUntilMs(std::uint32_t deadline) {
    std::int64_t elapsed_ms = (MonotonicNs() - origin_ns_) / kNsPerMs;
    // The deadline relative to now, so that the 32-bit wrap does not matter.
    auto ahead_ms = static_cast<std::int32_t>(deadline - static_cast<std::uint32_t>(elapsed_ms));
    if (ahead_ms <= 0) {
        return;
    }
    // Wake at the exact start of the deadline millisecond.
    std::int64_t target_ns = origin_ns_ + (elapsed_ms + ahead_ms) * kNsPerMs;
    timespec target{static_cast<time_t>(target_ns / kNsPerSecond),
                    static_cast<long>(target_ns % kNsPerSecond)};
    // The absolute target stays fixed, so restarting after EINTR does not stretch the wait.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &target, nullptr) == EINTR) {}
}

std::string RealPath(const std::string& path) {
    char resolved[PATH_MAX];
    // Returns empty on any failure, such as a missing path.
    if (!realpath(path.c_str(), resolved)) {
        return {};
    }
    return resolved;
}

}  // namespace Quenmoor
