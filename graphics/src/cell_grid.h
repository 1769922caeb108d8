#pragma once

// Texture coordinates of the whole image and of one cell of a grid of equal
// cells, numbered left to right, then top to bottom.

#include <fennisk/quad_vertex.h>

namespace Fennisk {

// (0, width / tex_width, 0, height / tex_height). False when the texture has
// no size yet.
bool GetImageUV(int width, int height, int tex_width, int tex_height, UvRect& uv);

// Cell `cell` of the grid of width x height cells over the texture. The grid
// needs at least one column and a positive height: false (and nothing to
// draw) for a cell size of 0, negative, or wider than the texture. Rows are
// not bounded; cells past the last row give v beyond 1.
bool GetCellUV(int width, int height, int tex_width, int tex_height, int cell, UvRect& uv);

}  // namespace Fennisk
