#pragma once

#include <cstdint>
#include <string>

#include "clock.h"

namespace Quenmoor {

// The real millisecond clock: monotonic, counted from the clock's creation,
// sleeping to an absolute deadline in one call so that an idle loop wakes
// once per frame.
class SystemClock final : public Clock {
public:
    SystemClock();
    std::uint32_t NowMs() override;
    void SleepUntilMs(std::uint32_t deadline) override;

private:
    std::int64_t origin_ns_;
};

// The absolute path of `path` with every symbolic link resolved; empty when
// it does not exist.
std::string RealPath(const std::string& path);

}  // namespace Quenmoor
