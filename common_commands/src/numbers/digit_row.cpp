/*
 * Works out how many positions a number display needs and which cell each position shows, by
 * stepping through the decimal places from the highest down.
 */
#include "numbers/digit_row.h"

#include <algorithm>

namespace Pirrelt {

int CountDigits(int num_max) {
    int digits = DigitRow::kMaxPositions;
    int power = 100000000;
    while (digits > 0) {
        // The first nonzero quotient marks the top digit: 9999 stops at power 1000, which gives
        // four positions.
        if (num_max / power != 0) break;
        power /= 10;
        --digits;
    }
    return digits;
}

DigitRow LayoutDigits(int value, int num_max, int digits) {
    DigitRow row;
    row.positions = std::clamp(digits, 0, DigitRow::kMaxPositions);
    row.cells.fill(DigitRow::kBlank);

    int rest = std::min(value, num_max);
    if (rest < 0) rest = 0;
    int divisor = 1;
    for (int i = 1; i < row.positions; ++i) divisor *= 10;

    bool started = false;
    for (int i = 0; i < row.positions; ++i) {
        const int digit = rest / divisor;
        // Zeros before the first nonzero digit stay blank, while later zeros show, as the middle
        // zero of 105 does.
        if (digit != 0 || started) {
            row.cells[i] = digit;
            started = true;
        }
        rest %= divisor;
        divisor /= 10;
    }
    return row;
}

}  // namespace Pirrelt
