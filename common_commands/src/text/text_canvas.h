#pragma once

#include <cstddef>

#include <fennisk/text_rasterizer.h>

namespace Pirrelt {

// Where the rows of a text surface are written: the surface's pixels while
// they are locked, with the object's font. `byte_advance` is how far a byte
// moves the pen (0: the font's own half width).
class TextCanvas {
public:
    TextCanvas(const Fennisk::PixelView& pixels, const Fennisk::TextRasterizer* font, float byte_advance)
        : pixels_(pixels), font_(font), byte_advance_(byte_advance) {}

    // White letters over what is there, clipped to the surface. Without a
    // font nothing is written.
    void TextOut(int x, int y, const char* bytes, std::size_t count) const;

private:
    Fennisk::PixelView pixels_;
    const Fennisk::TextRasterizer* font_;
    float byte_advance_;
};

}  // namespace Pirrelt
