#pragma once

#include <cstdint>
#include <string>

#include <lorquin/lorquin_export.h>

namespace Lorquin {

// What scripts make the player hold (objects, items of containers, picture
// textures, text surfaces) is counted against one limit, so that a script
// asking for more than a desktop can give is refused piece by piece, the game
// going on, instead of growing until the system ends the process. There is
// one budget in the process, shared by the player and every plug-in.
class LORQUIN_API MemoryBudget {
public:
    // Well inside a desktop's memory: with the player's own 80 to 100 MB the
    // process stays near 1.2 GB however much a script asks for.
    static constexpr std::uint64_t kDefaultLimit = std::uint64_t{1024} << 20;

    // Takes `bytes`; false, taking nothing, when they would pass the limit.
    [[nodiscard]] bool Take(std::uint64_t bytes);
    void Give(std::uint64_t bytes);

    std::uint64_t InUse() const { return in_use_; }
    std::uint64_t Limit() const { return limit_; }
    // Tests lower the limit to show a refusal without real gigabytes.
    void SetLimit(std::uint64_t bytes);

    // Bytes given back since the last call: the owner of the allocator hands
    // freed memory back to the system when this grows large.
    std::uint64_t TakeGivenBack();

private:
    std::uint64_t limit_ = kDefaultLimit;
    std::uint64_t in_use_ = 0;
    std::uint64_t given_back_ = 0;
};

LORQUIN_API MemoryBudget& GetMemoryBudget();

// Why a piece was refused, for the messages of whoever refused it: "the
// game's objects, pictures and text surfaces would pass 1024 MB (1023 MB
// held)".
LORQUIN_API std::string BudgetRefusalReason();

// A share of the budget, given back when it is destroyed or reset: held by
// whatever owns the memory it stands for.
class MemoryShare {
public:
    MemoryShare() = default;
    MemoryShare(const MemoryShare&) = delete;
    MemoryShare& operator=(const MemoryShare&) = delete;
    MemoryShare(MemoryShare&& other) noexcept : bytes_(other.bytes_) { other.bytes_ = 0; }
    MemoryShare& operator=(MemoryShare&& other) noexcept {
        if (this != &other) {
            Reset();
            bytes_ = other.bytes_;
            other.bytes_ = 0;
        }
        return *this;
    }
    ~MemoryShare() { Reset(); }

    // Adds `bytes` to the share; false, changing nothing, when the budget
    // cannot spare them.
    [[nodiscard]] bool Grow(std::uint64_t bytes) {
        if (!GetMemoryBudget().Take(bytes)) return false;
        bytes_ += bytes;
        return true;
    }
    void Reset() {
        if (bytes_ != 0) GetMemoryBudget().Give(bytes_);
        bytes_ = 0;
    }

private:
    std::uint64_t bytes_ = 0;
};

}  // namespace Lorquin
