#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace DemoImages {

// A picture being drawn: width x height ARGB pixels, top row first.
struct Canvas {
    Canvas(int canvas_width, int canvas_height, std::uint32_t fill)
        : width(canvas_width), height(canvas_height),
          argb(static_cast<std::size_t>(canvas_width) * canvas_height, fill) {}
    int width;
    int height;
    std::vector<std::uint32_t> argb;

    std::uint32_t& at(int x, int y) { return argb[static_cast<std::size_t>(y) * width + x]; }
};

// Writes the canvas as a PNG file (with its alpha); false with a message on
// stderr when it cannot.
bool WritePng(const Canvas& canvas, const std::string& path);

}  // namespace DemoImages
