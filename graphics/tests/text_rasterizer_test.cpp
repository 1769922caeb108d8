/*
 * Exercises TextRasterizer by drawing double-byte encoded strings into a Surface. A Surface is a
 * 512 x 512 pixel area held inside a larger buffer whose border carries a guard value, so
 * GuardIntact catches any write outside the area. Each test makes its font through Font, draws
 * into fresh Surfaces through View, and judges the result in one of three ways: counting inked
 * pixels in rectangles, reading grey levels, or comparing two whole buffers with SamePixels. The
 * checks cover the cell size, refused heights, clipping at every edge and at extreme origins, grey
 * antialiasing, stray bytes, byte-offset placement and bold width.
 */
#include <fennisk/text_rasterizer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace Fennisk {
namespace {

// The colour the surface is cleared to; Inked counts any pixel that differs from it in any
// channel, alpha included.
constexpr uint32_t kBlack = 0xFF000000u;
// Fills the border; GuardIntact reports a failure as soon as any border pixel holds anything else.
constexpr uint32_t kGuard = 0x12345678u;

// A 512 x 512 surface cleared to black inside a larger buffer whose border
// holds a marker, so that a write past the surface's edge shows.
class Surface {
public:
    static constexpr int kSize = 512;
    static constexpr int kBorder = 64;
    // 640 pixels per buffer row: 64 of border on each side of the 512 surface pixels, so the
    // buffer is 640 x 640.
    static constexpr int kStride = kSize + 2 * kBorder;

    // Fills the whole buffer with the guard first, then paints only the inner 512 x 512 black,
    // leaving a 64-pixel frame of guard.
    Surface() : buffer_(static_cast<size_t>(kStride) * kStride, kGuard) {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) At(x, y) = kBlack;
    }

    // Hands the rasterizer a pointer to surface pixel (0, 0), the 512 x 512 size and the 640-pixel
    // stride, so stepping one row skips both side borders.
    PixelView View() { return {&At(0, 0), kSize, kSize, kStride}; }
    // Shifts both coordinates by the border: At(0, 0) is index 64 * 640 + 64 = 41024 and At(-64,
    // -64) is index 0. Coordinates from -64 to 575 are therefore valid, which GuardIntact relies
    // on.
    uint32_t& At(int x, int y) { return buffer_[static_cast<size_t>((y + kBorder) * kStride + x + kBorder)]; }
    uint32_t At(int x, int y) const {
        return buffer_[static_cast<size_t>((y + kBorder) * kStride + x + kBorder)];
    }

    // Reads the low byte only; in the grey pixels the rasterizer writes, all three colour channels
    // agree, so this is the grey level.
    static int Level(uint32_t pixel) { return static_cast<int>(pixel & 0xFF); }
    bool Inked(int x, int y) const { return At(x, y) != kBlack; }

    // Walks the whole buffer, border included, but tests only the cells outside the 512 x 512
    // surface.
    bool GuardIntact() const {
        for (int y = -kBorder; y < kSize + kBorder; ++y)
            for (int x = -kBorder; x < kSize + kBorder; ++x)
                if ((x < 0 || y < 0 || x >= kSize || y >= kSize) && At(x, y) != kGuard) return false;
        return true;
    }

    // Counts inked pixels in the half-open rectangle [left, right) x [top, bottom), clamped to the
    // surface, so a rectangle reaching past an edge is allowed.
    int InkCount(int left, int top, int right, int bottom) const {
        int count = 0;
        for (int y = std::max(0, top); y < std::min(kSize, bottom); ++y)
            for (int x = std::max(0, left); x < std::min(kSize, right); ++x) count += Inked(x, y);
        return count;
    }
    int InkCount() const { return InkCount(0, 0, kSize, kSize); }

    // Columns [first, last] that carry ink, or {-1, -1}.
    std::pair<int, int> InkColumns() const {
        // Scans column by column and stops at each column's first inked pixel; first keeps the
        // leftmost such column and last ends on the rightmost.
        int first = -1, last = -1;
        for (int x = 0; x < kSize; ++x)
            for (int y = 0; y < kSize; ++y)
                if (Inked(x, y)) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }

    // Compares the whole buffers, border included, so a stray write in either one also makes them
    // differ.
    bool SamePixels(const Surface& other) const { return buffer_ == other.buffer_; }

private:
    std::vector<uint32_t> buffer_;
};

const std::string kSquare = "\x81\xA1";     // ■, a full-width black square
const std::string kHiraganaA = "\x82\xA0";  // あ

// EXPECT_NE records a missing face as a failure but still returns null, so each test asserts the
// font before drawing with it.
std::unique_ptr<TextRasterizer> Font(int height, bool bold = false) {
    auto font = TextRasterizer::Create(height, bold);
    EXPECT_NE(font, nullptr) << "no Japanese face: install fonts-ipafont-gothic";
    return font;
}

// With a 30-pixel font the cell is 30 high and a half-width character takes 15.
TEST(TextRasterizerTest, FontCellIsTheHeightAndHalfItsWidth) {
    auto font = Font(30, true);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->CellHeight(), 30);
    EXPECT_EQ(font->HalfWidth(), 15);
    EXPECT_TRUE(font->IsBold());
}

TEST(TextRasterizerTest, HeightsOutsideTheSurfaceAreRefused) {
    // Zero, a negative, one past the 512-pixel surface and the largest int are each refused; the
    // bounds 1 and 512 are accepted just below.
    for (int height : {0, -5, 513, INT_MAX}) {
        SCOPED_TRACE(height);
        EXPECT_EQ(TextRasterizer::Create(height, true), nullptr);
    }
    EXPECT_NE(TextRasterizer::Create(1, true), nullptr);
    EXPECT_NE(TextRasterizer::Create(512, true), nullptr);
}

TEST(TextRasterizerTest, FullWidthSquareFillsItsCellAndNothingElse) {
    auto font = Font(30);
    ASSERT_TRUE(font);
    Surface surface;
    // The cell at (100, 50) spans x 100 to 129 and y 50 to 79. (115, 65) is its middle, and more
    // than 20 x 20 = 400 of its 900 pixels must carry ink.
    font->DrawText(surface.View(), 100, 50, kSquare);

    // The middle of the square is solid white, opaque.
    EXPECT_EQ(surface.At(115, 65), 0xFFFFFFFFu);
    // It covers most of the 30 x 30 cell ...
    EXPECT_GT(surface.InkCount(100, 50, 130, 80), 20 * 20);
    // ... and nothing outside it.
    EXPECT_EQ(surface.InkCount(), surface.InkCount(100, 50, 130, 80));
    EXPECT_TRUE(surface.GuardIntact());
}

// Scans a 60 x 60 window around the glyph drawn at (10, 10). Untouched black passes the grey check
// with level 0, and partial counts only levels strictly between 0 and 255.
TEST(TextRasterizerTest, CoverageIsAntialiasedGrey) {
    auto font = Font(30, true);
    ASSERT_TRUE(font);
    Surface surface;
    font->DrawText(surface.View(), 10, 10, kHiraganaA);
    int partial = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            uint32_t pixel = surface.At(x, y);
            int level = Surface::Level(pixel);
            // Grey levels only: the three channels agree and alpha is opaque.
            ASSERT_EQ(pixel, 0xFF000000u | level << 16 | level << 8 | level);
            partial += level > 0 && level < 255;
        }
    EXPECT_GT(partial, 10);
}

// Drawing the same glyph twice over itself may only raise a pixel's level compared with drawing it
// once, never lower it.
TEST(TextRasterizerTest, WhiteOverExistingInkOnlyBrightens) {
    auto font = Font(30);
    ASSERT_TRUE(font);
    Surface once, twice;
    font->DrawText(once.View(), 10, 10, kHiraganaA);
    font->DrawText(twice.View(), 10, 10, kHiraganaA);
    font->DrawText(twice.View(), 10, 10, kHiraganaA);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) ASSERT_GE(Surface::Level(twice.At(x, y)), Surface::Level(once.At(x, y)));
}

TEST(TextRasterizerTest, TextIsClippedToTheSurface) {
    auto font = Font(30, true);
    ASSERT_TRUE(font);
    // Origins of 512 on either axis start exactly at the far edge and must draw nothing; INT_MIN
    // and INT_MAX check that extreme origins neither draw nor write past the buffer.
    struct Case {
        int x, y;
        bool some_ink;
    } cases[] = {
        {500, 10, true},       // runs off the right edge
        {-20, 10, true},       // starts left of the surface
        {10, 495, true},       // runs off the bottom
        {10, -20, true},       // starts above the surface
        {-20, -20, true},      // top-left corner
        {505, 505, true},      // bottom-right corner
        {512, 10, false},      // wholly right
        {10, 512, false},      // wholly below
        {-100000, 10, false},  // far left
        {INT_MIN, INT_MIN, false}, {INT_MAX, INT_MAX, false},
    };
    // Forty squares at 30 pixels each make a row 1200 pixels wide, longer than the surface from
    // any origin in the cases.
    std::string text;
    for (int i = 0; i < 40; ++i) text += kSquare;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << ", " << c.y);
        // A fresh surface per case, so neither ink nor a broken guard carries over.
        Surface surface;
        font->DrawText(surface.View(), c.x, c.y, text);
        EXPECT_TRUE(surface.GuardIntact());
        EXPECT_EQ(surface.InkCount() > 0, c.some_ink);
    }
}

// A byte that is no drawable character draws nothing but keeps the width of one byte, as a space
// does, so each case must match its spaced twin pixel for pixel. A lead byte followed by an ASCII
// byte pairs with it as one unassigned character, so the A vanishes under two blank halves; before
// a question mark the lead byte stands alone.
TEST(TextRasterizerTest, StrayBytesDrawNothingAndKeepTheirPlace) {
    auto font = Font(24, true);
    ASSERT_TRUE(font);
    struct Case {
        const char* name;
        std::string text;
        std::string same_as;
    } cases[] = {
        {"undefined single byte",
         "A\x80"
         "B",
         "A B"},
        {"undefined byte 0xFF",
         "A\xFF"
         "B",
         "A B"},
        {"lead byte before a space", "\x81 B", "  B"},
        {"lead byte at the end", "AB\x82", "AB"},
        {"lead byte before a byte that is no trail byte",
         "\x82"
         "?B",
         " ?B"},
        {"unassigned pair of a lead and an ASCII trail",
         "\x82"
         "AB",
         "  B"},
        {"unassigned double-byte pair",
         "\x85\x40"
         "B",
         "  B"},
        {"control byte",
         "A\n"
         "B",
         "A B"},
        {"stray between kana", kHiraganaA + "\xA0" + kHiraganaA, kHiraganaA + " " + kHiraganaA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface with_stray, with_space;
        font->DrawText(with_stray.View(), 20, 20, c.text);
        font->DrawText(with_space.View(), 20, 20, c.same_as);
        // The reference must carry ink, or two blank surfaces would compare equal and prove
        // nothing.
        EXPECT_GT(with_space.InkCount(), 0);
        EXPECT_TRUE(with_stray.SamePixels(with_space));
    }
}

TEST(TextRasterizerTest, ByteOffsetDecidesWhereACharacterSits) {
    auto font = Font(30, true);
    ASSERT_TRUE(font);
    // At a step of 15.5 pixels a byte, the k-th double-byte character of a
    // row starts at 31 k: one atlas cell each.
    Surface surface;
    // A step of 15.5 puts the second square, at byte offset 2, at x 31 and the third, at offset 4,
    // at x 62. The three cells end at 93, and nothing may be drawn past that column.
    font->DrawText(surface.View(), 0, 1, kSquare + kSquare + kSquare, 15.5f);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_GT(surface.InkCount(31 * k, 0, 31 * k + 31, 40), 20 * 20);
    }
    EXPECT_EQ(surface.InkCount(93, 0, 512, 512), 0);

    // A single-byte character takes half a cell: the square after it starts
    // at the 15th pixel, not the 30th.
    Surface shifted, reference;
    // Without a step, the default is 15 pixels a byte, half the 30-pixel cell, so the square after
    // one space lands at x 15, pixel for pixel.
    font->DrawText(shifted.View(), 0, 0, " " + kSquare);
    font->DrawText(reference.View(), 15, 0, kSquare);
    EXPECT_TRUE(shifted.SamePixels(reference));
}

// Compares the span of inked columns, and the total ink, of a lowercase l drawn by the regular and
// bold faces of the same height.
TEST(TextRasterizerTest, BoldIsWiderThanRegular) {
    auto regular = Font(30, false);
    auto bold = Font(30, true);
    ASSERT_TRUE(regular && bold);
    Surface thin, thick;
    regular->DrawText(thin.View(), 10, 10, "l");
    bold->DrawText(thick.View(), 10, 10, "l");
    auto [thin_first, thin_last] = thin.InkColumns();
    auto [thick_first, thick_last] = thick.InkColumns();
    // The regular face must have drawn something, so that the span comparison has a real baseline.
    ASSERT_GE(thin_first, 0);
    EXPECT_GT(thick_last - thick_first, thin_last - thin_first);
    EXPECT_GT(thick.InkCount(), thin.InkCount());
}

}  // namespace
}  // namespace Fennisk
