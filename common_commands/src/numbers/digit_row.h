#pragma once

#include <array>

namespace Pirrelt {

// The digit arithmetic of a number display: how many positions a largest
// value needs, and which digit cell each position shows.
//
// Positions are counted from the left; a number is right-aligned, so the
// last position always holds the units. Leading zeros leave their position
// empty but keep it, so the units stay in place as the number grows.
struct DigitRow {
    // A display never has more than nine positions: the largest int has ten
    // digits, and the first position takes whatever does not fit.
    static constexpr int kMaxPositions = 9;
    static constexpr int kBlank = -1;

    int positions = 0;
    std::array<int, kMaxPositions> cells{};  // cell of each position, or kBlank
};

// Positions needed to show `num_max`: its count of decimal digits (of its
// magnitude when negative), 0 for 0, and 9 for everything from 100000000 on.
int CountDigits(int num_max);

// The cells that show `value` in `digits` positions. The value is first cut
// to `num_max`, then a negative one to 0, so 0 and negatives show nothing.
// When the value has more digits than there are positions, the first
// position takes the whole excess (1234 in three positions shows cell 12,
// then 3 and 4) rather than dropping digits. `digits` outside 0..9 is
// brought into that range.
DigitRow LayoutDigits(int value, int num_max, int digits);

}  // namespace Pirrelt
