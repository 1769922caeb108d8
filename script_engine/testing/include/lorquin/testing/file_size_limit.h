#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstdint>

namespace Lorquin::Testing {

// Makes every file this process and the programs it starts write stop
// growing at `bytes`, as a full disk would: a write past it fails with
// "File too large" instead of raising SIGXFSZ, which is ignored while the
// limit holds. Both are put back when it goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Whether the limit and the ignored signal are in place.
    bool Holds() const { return holds_; }

private:
    struct rlimit saved_limit_ {};
    struct sigaction saved_action_ {};
    bool holds_ = false;
};

}  // namespace Lorquin::Testing
