/*
 * Checks that VariableTables::Build publishes the shared integer and text tables, sized as the
 * script's own slots plus the requested counts, and that a refused Build leaves the published
 * tables as they were.
 */
#include <quenmoor/variable_tables.h>

#include <gtest/gtest.h>

#include <lorquin/shared_state.h>

namespace Quenmoor {
namespace {

// Counts that would take a table past its limit, or below nothing, build no
// table: the tables in use stay published as they were.
TEST(VariableTablesTest, CountsOutsideTheLimitsLeaveTheTablesAsTheyWere) {
    VariableTables tables;
    // Two integers and one text give published sizes of 34 and 9, as checked below, so the
    // script's own slots number 32 and 8.
    ASSERT_TRUE(tables.Build(2, 1));
    std::int32_t* const integers = GetDataList();
    char* const texts = GetTextList();
    // Index 33 is the last of the 34 slots; the mark shows that a refused Build neither replaces
    // nor clears the live table.
    integers[33] = 5;
    const struct {
        int integers;
        int texts;
    } refused[] = {
        {-1, 0},
        {0, -1},
        {VariableTables::kMaxIntegers - VariableTables::kScriptIntegers + 1, 0},
        {0, VariableTables::kMaxTexts - VariableTables::kScriptTexts + 1},
        {0x7FFFFFF0, 0},
        {0, 0x7FFFFFF0},
    };
    for (const auto& counts : refused) {
        SCOPED_TRACE(std::to_string(counts.integers) + " " + std::to_string(counts.texts));
        EXPECT_FALSE(tables.Build(counts.integers, counts.texts));
        EXPECT_EQ(GetDataList(), integers);
        EXPECT_EQ(GetTextList(), texts);
        EXPECT_EQ(GetDataListSize(), 34);
        EXPECT_EQ(GetTextListSize(), 9);
        EXPECT_EQ(integers[33], 5);
    }
    // The limits themselves fit.
    ASSERT_TRUE(tables.Build(VariableTables::kMaxIntegers - VariableTables::kScriptIntegers,
                             VariableTables::kMaxTexts - VariableTables::kScriptTexts));
    EXPECT_EQ(GetDataListSize(), VariableTables::kMaxIntegers);
    EXPECT_EQ(GetTextListSize(), VariableTables::kMaxTexts);
    // A table built right at the limit starts with its last slot at zero.
    EXPECT_EQ(GetDataList()[VariableTables::kMaxIntegers - 1], 0);
    tables.Release();
    // After Release, no integer table is published.
    EXPECT_EQ(GetDataList(), nullptr);
}

}  // namespace
}  // namespace Quenmoor
