/*
 * Keeps one process-wide count of bytes held against a limit: a request is granted only when it
 * fits, releases are clamped to what is held and summed until collected, and a refusal can be
 * worded with the limit and the current use.
 */
#include <lorquin/memory_budget.h>

#include <algorithm>

namespace Lorquin {

bool MemoryBudget::Take(std::uint64_t bytes) {
    // Checked without overflow, since limit_ - bytes is formed only once bytes fits the limit;
    // with a limit of 100 and 60 held, taking 50 fails because 60 > 50.
    if (bytes > limit_ || in_use_ > limit_ - bytes) return false;
    in_use_ += bytes;
    return true;
}

void MemoryBudget::Give(std::uint64_t bytes) {
    // Giving back more than is held empties the count instead of wrapping it.
    const std::uint64_t given = std::min(bytes, in_use_);
    in_use_ -= given;
    given_back_ += given;
}

void MemoryBudget::SetLimit(std::uint64_t bytes) { limit_ = bytes; }

std::uint64_t MemoryBudget::TakeGivenBack() {
    const std::uint64_t given = given_back_;
    given_back_ = 0;
    return given;
}

MemoryBudget& GetMemoryBudget() {
    static MemoryBudget budget;
    return budget;
}

namespace {

// Megabytes, or kilobytes below ten megabytes (limits lowered by tests).
std::string SizeForMessage(std::uint64_t bytes) {
    constexpr std::uint64_t kKilobyte = 1024;
    constexpr std::uint64_t kMegabyte = kKilobyte * 1024;
    if (bytes >= 10 * kMegabyte) return std::to_string(bytes / kMegabyte) + " MB";
    return std::to_string(bytes / kKilobyte) + " KB";
}

}  // namespace

std::string BudgetRefusalReason() {
    const MemoryBudget& budget = GetMemoryBudget();
    return "the game's objects, pictures and text surfaces would pass " + SizeForMessage(budget.Limit()) +
           " (" + SizeForMessage(budget.InUse()) + " held)";
}

}  // namespace Lorquin
