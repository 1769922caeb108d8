#pragma once

// Reading the recording device's draws back as what the user sees: which
// cell of which picture, where, and with what alpha.

#include <cmath>
#include <cstdint>
#include <vector>

#include <fennisk/testing/recording_render_device.h>
#include <fennisk/vyn_texture.h>

namespace pirrelt_test {

struct DrawnCell {
    const Fennisk::DeviceTexture* texture;
    int cell;    // cell number in a grid of cell_width x cell_height
    float left;  // top-left corner of the quad
    float top;
    float right;  // bottom-right corner of the quad
    float bottom;
    std::uint8_t alpha;
    std::uint32_t colour;  // 0xRRGGBB
};

// Every draw as a cell of a `texture_size`-square texture with the given
// cell size (the texture a test made with CreateTexture).
inline std::vector<DrawnCell> DrawnCells(const Fennisk::Testing::RecordingRenderDevice& device,
                                         int cell_width, int cell_height, int texture_size = 256) {
    std::vector<DrawnCell> cells;
    const int per_row = texture_size / cell_width;
    for (const Fennisk::Testing::RecordedDraw& draw : device.draws) {
        // Vertices: bottom-left, top-left, top-right, bottom-right.
        const Fennisk::QuadVertex& top_left = draw.vertices[1];
        const Fennisk::QuadVertex& bottom_right = draw.vertices[3];
        const int column = static_cast<int>(std::lround(top_left.u * texture_size / cell_width));
        const int row = static_cast<int>(std::lround(top_left.v * texture_size / cell_height));
        cells.push_back({draw.texture, row * per_row + column, top_left.x, top_left.y, bottom_right.x,
                         bottom_right.y, static_cast<std::uint8_t>(top_left.diffuse >> 24),
                         top_left.diffuse & 0xFFFFFFu});
    }
    return cells;
}

}  // namespace pirrelt_test
