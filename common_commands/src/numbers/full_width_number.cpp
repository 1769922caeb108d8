/*
 * Writes a 64-bit value as Shift-JIS full-width digits. The magnitude is capped at nine digits,
 * and each digit from the first nonzero one on takes two bytes.
 */
#include "numbers/full_width_number.h"

namespace Pirrelt {

std::string FullWidthNumber(std::int64_t value) {
    constexpr std::int64_t kLargest = 999999999;
    std::string digits;
    if (value < 0) {
        digits = "\x81\x7C";  // the full-width minus sign
        value = -value;
    }
    if (value > kLargest) value = kLargest;
    bool started = false;
    for (std::int64_t place = 100000000; place >= 1; place /= 10) {
        const auto digit = static_cast<int>(value / place);
        started = started || digit != 0;
        if (started) {
            digits += '\x82';
            // 0x4F plus the digit runs from 0x4F for 0 to 0x58 for 9, each after the lead byte
            // 0x82.
            digits += static_cast<char>(0x4F + digit);
        }
        value %= place;
    }
    return digits;
}

}  // namespace Pirrelt
