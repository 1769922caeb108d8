/*
 * Turns pixel sizes into texture coordinates: the whole image as a share of a larger texture, or
 * one cell of an equal-cell grid found from the cell's column and row.
 */
#include "src/cell_grid.h"

namespace Fennisk {

bool GetImageUV(int width, int height, int tex_width, int tex_height, UvRect& uv) {
    if (tex_width <= 0 || tex_height <= 0) return false;
    uv.left = 0.0f;
    uv.right = static_cast<float>(width) / static_cast<float>(tex_width);
    uv.top = 0.0f;
    uv.bottom = static_cast<float>(height) / static_cast<float>(tex_height);
    return true;
}

bool GetCellUV(int width, int height, int tex_width, int tex_height, int cell, UvRect& uv) {
    if (width <= 0 || height <= 0 || width > tex_width || tex_height <= 0) return false;
    // Rejecting width above tex_width keeps per_row at least 1, so the modulo and division cannot
    // divide by zero; for 32-wide cells on a 256 texture, cell 10 is column 2, row 1, u 0.25 to
    // 0.375.
    const int per_row = tex_width / width;
    const int column = cell % per_row;
    const int row = cell / per_row;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    uv.left = w * static_cast<float>(column) / static_cast<float>(tex_width);
    uv.right = w * static_cast<float>(column + 1) / static_cast<float>(tex_width);
    uv.top = h * static_cast<float>(row) / static_cast<float>(tex_height);
    uv.bottom = h * static_cast<float>(row + 1) / static_cast<float>(tex_height);
    return true;
}

}  // namespace Fennisk
