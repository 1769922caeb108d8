#include "numbers/digit_row.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace Pirrelt {
namespace {

// A row as text, one character per position: the digit, '.' for an empty
// position, and a cell above 9 in brackets.
std::string Show(const DigitRow& row) {
    std::string text;
    for (int i = 0; i < row.positions; ++i) {
        const int cell = row.cells[i];
        if (cell == DigitRow::kBlank)
            text += '.';
        else if (cell >= 0 && cell <= 9)
            text += static_cast<char>('0' + cell);
        else
            text.append("[").append(std::to_string(cell)).append("]");
    }
    return text;
}

TEST(DigitRowTest, CountDigitsOfTheLargestValue) {
    struct Case {
        int num_max;
        int digits;
    };
    const Case cases[] = {
        {0, 0},       {1, 1},     {9, 1},        {10, 2},        {99, 2},        {9999, 4},
        {10000, 5},   {99999, 5}, {99999999, 8}, {100000000, 9}, {999999999, 9}, {2000000000, 9},
        {INT_MAX, 9}, {-5, 1},    {-50, 2},      {-9999, 4},     {INT_MIN, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.num_max);
        EXPECT_EQ(CountDigits(c.num_max), c.digits);
    }
}

TEST(DigitRowTest, CellsAreRightAlignedWithLeadingZerosLeftEmpty) {
    struct Case {
        int value;
        int num_max;
        int digits;
        const char* shown;
    };
    const Case cases[] = {
        {42, 9999, 4, "..42"},
        {42, 9999, 3, ".42"},
        {7, 9999, 4, "...7"},
        {1000, 9999, 4, "1000"},
        {105, 9999, 4, ".105"},
        {0, 9999, 4, "...."},   // a zero shows no digit at all
        {-1, 9999, 4, "...."},  // negatives show as zero
        {INT_MIN, 9999, 4, "...."},
        {123456, 99999, 5, "99999"},  // cut to the largest value
        {INT_MAX, 99999, 5, "99999"},
        {5, 0, 0, ""},              // no positions
        {77, -50, 2, ".."},         // a negative largest value shows 0
        {1234, 9999, 3, "[12]34"},  // the first position takes the excess
        {2000000000, 2000000000, 9, "[20]00000000"},
        {9, 9, 1, "9"},
        {5, 9999, 12, "........5"},  // never more than nine positions
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.digits << " of max " << c.num_max);
        EXPECT_EQ(Show(LayoutDigits(c.value, c.num_max, c.digits)), c.shown);
    }
}

}  // namespace
}  // namespace Pirrelt
