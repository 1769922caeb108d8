/*
 * Checks GetCellUV and GetImageUV against hand-worked UV rectangles, and the sizes for which they
 * report nothing to draw.
 */
#include "src/cell_grid.h"

#include <gtest/gtest.h>

namespace Fennisk {
namespace {

// Cells run row by row across as many whole columns as fit in the texture width: 64 in 256 gives 4
// columns, so cell 5 is column 1, row 1, u and v both 0.25 to 0.5; 80 in 256 gives 3, so cell 3
// starts row 1, v 32/64 = 0.5 to 1.0. Cell 16 of a 4 x 4 grid is not clamped: v runs 1.0 to 1.25.
TEST(CellGridTest, CellsRunLeftToRightThenTopToBottom) {
    const struct {
        const char* what;
        int width, height, tex_width, tex_height, cell;
        UvRect uv;
    } cases[] = {
        {"first cell", 64, 64, 256, 256, 0, {0.0f, 0.25f, 0.0f, 0.25f}},
        {"cell 5: column 1, row 1", 64, 64, 256, 256, 5, {0.25f, 0.5f, 0.25f, 0.5f}},
        {"last of the first row", 64, 64, 256, 256, 3, {0.75f, 1.0f, 0.0f, 0.25f}},
        {"three cells fit in 256 of width 80", 80, 32, 256, 64, 3, {0.0f, 0.3125f, 0.5f, 1.0f}},
        {"past the last row", 64, 64, 256, 256, 16, {0.0f, 0.25f, 1.0f, 1.25f}},
        {"a cell as wide as the texture", 256, 16, 256, 64, 2, {0.0f, 1.0f, 0.5f, 0.75f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UvRect uv{};
        ASSERT_TRUE(GetCellUV(c.width, c.height, c.tex_width, c.tex_height, c.cell, uv));
        EXPECT_FLOAT_EQ(uv.left, c.uv.left);
        EXPECT_FLOAT_EQ(uv.right, c.uv.right);
        EXPECT_FLOAT_EQ(uv.top, c.uv.top);
        EXPECT_FLOAT_EQ(uv.bottom, c.uv.bottom);
    }
}

TEST(CellGridTest, CellSizesThatLeaveNoColumnGiveNothingToDraw) {
    const struct {
        const char* what;
        int width, height, tex_width, tex_height;
    } cases[] = {
        {"width 0", 0, 64, 256, 256},
        {"height 0", 64, 0, 256, 256},
        {"negative width", -64, 64, 256, 256},
        {"negative height", 64, -1, 256, 256},
        {"wider than the texture", 257, 64, 256, 256},
        {"no texture size yet", 64, 64, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UvRect uv{};
        // Each case leaves zero columns or rows, so even cell 1 must be refused.
        EXPECT_FALSE(GetCellUV(c.width, c.height, c.tex_width, c.tex_height, 1, uv));
    }
}

// The image's share is its size over the texture's: 640/1024 = 0.625 and 480/512 = 0.9375; a
// texture of size 0 gives false.
TEST(CellGridTest, WholeImageUvIsTheImageShareOfTheTexture) {
    UvRect uv{};
    ASSERT_TRUE(GetImageUV(640, 480, 1024, 512, uv));
    EXPECT_FLOAT_EQ(uv.left, 0.0f);
    EXPECT_FLOAT_EQ(uv.right, 0.625f);
    EXPECT_FLOAT_EQ(uv.top, 0.0f);
    EXPECT_FLOAT_EQ(uv.bottom, 0.9375f);
    EXPECT_FALSE(GetImageUV(640, 480, 0, 0, uv));
}

}  // namespace
}  // namespace Fennisk
