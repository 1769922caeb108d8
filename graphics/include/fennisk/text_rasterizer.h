#pragma once
// Text drawn into a CPU copy of a text surface: the replacement for the
// system font and TextOutA that the text objects were written against.
// White, antialiased coverage goes onto the pixels, the background is kept,
// so a surface cleared to black shows the letters in grey levels.

#include <cstdint>
#include <memory>
#include <string_view>

#include <fennisk/fennisk_export.h>

namespace Fennisk {

// Pixels owned by someone else, 0xAARRGGBB, `stride` pixels from one row to
// the next. Nothing is ever written outside width x height.
struct PixelView {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// One font: a character cell `cell_height` pixels high whose single-byte
// characters are half as wide, bold or regular. The face is the one the
// scripts were written for ("ＭＳ ゴシック") when fontconfig knows it, else
// IPAGothic, else any Japanese monospace face.
class FENNISK_API TextRasterizer {
public:
    // Heights the surfaces can hold; a request outside is refused.
    static constexpr int kMinCellHeight = 1;
    static constexpr int kMaxCellHeight = 512;

    // Null, with the reason on stderr, when the height is out of range or no
    // usable face can be found or opened.
    [[nodiscard]] static std::unique_ptr<TextRasterizer> Create(int cell_height, bool bold);

    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    int CellHeight() const;
    int HalfWidth() const;  // the cell width of a single-byte character: CellHeight() / 2
    bool IsBold() const;

    // Draws code page 932 bytes with the top-left corner of the first
    // character's cell at (x, y). The character that starts at byte j sits at
    // x + floor(j * byte_advance), so the byte offset alone decides where a
    // character goes: a single-byte character takes one step, a double-byte
    // character two. A byte that is no character draws nothing and keeps its
    // step. byte_advance 0 or below means HalfWidth().
    void DrawText(const PixelView& target, int x, int y, std::string_view cp932,
                  float byte_advance = 0.0f) const;

    struct Impl;

private:
    explicit TextRasterizer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace Fennisk
