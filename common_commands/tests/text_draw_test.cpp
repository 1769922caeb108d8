/*
 * Tests TextDraw by running script blocks through the test support helpers. They check how a text
 * becomes a glyph list that ends in a -2 end mark with -1 for line breaks, how Update reveals
 * those elements over time and reports whether any are still pending, and how long texts and
 * integer variables become surface text. They also check how Draw emits ten quads per shown
 * character from an atlas whose geometry comes from TextDrawBase::LayoutFor. The FakeHost records
 * every draw, so tests clear that record before drawing and then read vertices, blend factors and
 * colours from it.
 */
#include "text/text_draw.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <fennisk/testing/recording_render_device.h>

#include "text/cp932_cut.h"
#include "numbers/full_width_number.h"
#include "plugin_test_support.h"

namespace Pirrelt {
namespace {

using Fennisk::BlendFactor;
using Fennisk::Testing::FakeTexture;
using Fennisk::Testing::RecordedDraw;
using pirrelt_test::Repeat;
using pirrelt_test::RunBlock;
using pirrelt_test::RunFirstDecode;

// Each constant is one two-byte character. kSo's second byte has the same value as the backslash
// that text_set reads as a line break, so it shows whether the break scan steps over whole
// characters.
const std::string kA = "\x82\xA0";   // あ
const std::string kI = "\x82\xA2";   // い
const std::string kU = "\x82\xA4";   // う
const std::string kSo = "\x83\x5C";  // ソ: trail byte 0x5C

// Gives the codes in list order: characters numbered from 0, -1 for a break and -2 for the end
// mark.
std::vector<int> Codes(const TextDraw& text) {
    std::vector<int> codes;
    for (const Glyph& glyph : text.glyph_list()) codes.push_back(glyph.code);
    return codes;
}

// Counts every element with non-zero alpha, so revealed breaks and the end mark count too: three
// characters give 4 once all are out.
int ShownCount(const TextDraw& text) {
    int shown = 0;
    for (const Glyph& glyph : text.glyph_list()) shown += glyph.alpha != 0.0f;
    return shown;
}

class TextDrawTest : public testing::Test {
protected:
    pirrelt_test::FakeHost host;
    Lorquin::Testing::PublishedTables tables;

    // Clears the record first, so the result holds only this call's quads.
    std::vector<RecordedDraw> DrawOnce(TextDraw& text) {
        host.device.draws.clear();
        text.Draw();
        return host.device.draws;
    }

    // Update returns true while anything is pending; the cap ends the loop if it never turns
    // false.
    void RevealAll(TextDraw& text) {
        for (int i = 0; i < 100000 && text.Update(); ++i) {}
    }
};

TEST_F(TextDrawTest, ElementsComeOutOnePerPeriod) {
    TextDraw text;
    RunBlock(text, "text_speed 4\ntext_set " + kA + kI + kU);
    std::vector<int> shown_after;
    std::vector<bool> busy;
    for (int call = 1; call <= 18; ++call) {
        busy.push_back(text.Update());
        shown_after.push_back(ShownCount(text));
    }
    // Characters at calls 4, 8 and 12, the end mark at 16.
    for (int call = 1; call <= 18; ++call) {
        SCOPED_TRACE(call);
        // At speed 4 one element appears every fourth call: call 11 shows 11 / 4 = 2, and the end
        // mark makes it 4 at call 16. Update stays true through call 16 and is false from 17 on.
        const int expected = call >= 16 ? 4 : call / 4;
        EXPECT_EQ(shown_after[static_cast<std::size_t>(call - 1)], expected);
        EXPECT_EQ(busy[static_cast<std::size_t>(call - 1)], call <= 16);
    }
}

TEST_F(TextDrawTest, SpeedZeroOrBelowShowsEverythingAtOnce) {
    for (const char* speed : {"0", "-3"}) {
        SCOPED_TRACE(speed);
        TextDraw text;
        RunBlock(text, std::string("text_speed ") + speed + "\ntext_set " + kA + "\\" + kI);
        // Zero and negative speeds reveal all four elements (character, break, character, end
        // mark) on the first Update, which still reports work done; the second finds nothing left.
        EXPECT_TRUE(text.Update());
        EXPECT_EQ(ShownCount(text), 4);
        EXPECT_FALSE(text.Update());
    }
}

TEST_F(TextDrawTest, TextBecomesGlyphsLineBreaksAndAnEndMark) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<int> codes;
        std::string surface;
    };
    // A backslash becomes a -1 glyph and is not copied into the surface text. Two single bytes
    // pair into one glyph and a lone final byte is its own glyph. Empty text still gets the end
    // mark.
    const Case cases[] = {
        {"a break between two characters", kA + "\\" + kI, {0, -1, 1, -2}, kA + kI},
        {"a trail byte 0x5C is no break", kSo + kA, {0, 1, -2}, kSo + kA},
        {"two breaks", "\\\\" + kA, {-1, -1, 0, -2}, kA},
        {"a final single byte is a glyph", kA + "B", {0, 1, -2}, kA + "B"},
        {"two single bytes make one glyph", "AB" + kA, {0, 1, -2}, "AB" + kA},
        {"empty", "", {-2}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextDraw text;
        RunBlock(text, "text_set " + c.text);
        EXPECT_EQ(Codes(text), c.codes);
        EXPECT_EQ(text.surface_text(), c.surface);
    }
}

TEST_F(TextDrawTest, AppendContinuesTheNumberingFromTheEndMark) {
    TextDraw text;
    RunBlock(text, "text_speed 1\ntext_set " + kA + kI);
    RevealAll(text);
    ASSERT_EQ(ShownCount(text), 3);
    // The appended break and character are numbered after the existing characters: kU takes code 2
    // and the end mark moves to the end again.
    RunBlock(text, "text_add \\" + kU);
    EXPECT_EQ(Codes(text), (std::vector<int>{0, 1, -1, 2, -2}));
    EXPECT_EQ(text.surface_text(), kA + kI + kU);
    // The new elements come out from where the end mark was.
    EXPECT_EQ(ShownCount(text), 2);
    EXPECT_TRUE(text.Update());
    EXPECT_EQ(ShownCount(text), 3);

    // An append to an empty object numbers from 0; one without a word
    // appends nothing and keeps the end mark last.
    TextDraw other;
    RunFirstDecode(other, "t +" + kA);
    EXPECT_EQ(Codes(other), (std::vector<int>{0, -2}));
    RunBlock(other, "text_add");
    EXPECT_EQ(Codes(other), (std::vector<int>{0, -2}));
    // text_set with no word clears the list down to the end mark alone.
    RunBlock(other, "text_set");
    EXPECT_EQ(Codes(other), (std::vector<int>{-2}));
}

TEST_F(TextDrawTest, IntegerVariableIsWrittenInFullWidthDigits) {
    struct Case {
        std::int32_t value;
        std::string shown;
    };
    const Case cases[] = {
        {123, "\x82\x50\x82\x51\x82\x52"},
        {0, ""},
        {7, "\x82\x56"},
        {1000000000, Repeat("\x82\x58", 9)},
        {2147483647, Repeat("\x82\x58", 9)},
        {-45, "\x81\x7C\x82\x53\x82\x54"},
        {-2147483647 - 1, "\x81\x7C" + Repeat("\x82\x58", 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // %3 reads integer variable 3 from the published tables. Zero yields no characters.
        // Ten-digit values come out as nine copies of one pair, and negatives gain a leading pair.
        tables.Integer(3) = c.value;
        TextDraw text;
        RunBlock(text, "text_set %3");
        EXPECT_EQ(text.surface_text(), c.shown);
        // One glyph per two-byte character plus the end mark: 123 gives 6 bytes, so 3 + 1 = 4
        // glyphs.
        EXPECT_EQ(text.glyph_list().size(), c.shown.size() / 2 + 1);
    }
    // Only a text that starts with '%' is a variable.
    TextDraw plain;
    RunBlock(plain, "text_set A%3");
    EXPECT_EQ(plain.surface_text(), "A%3");
}

TEST(FullWidthNumberTest, DigitsFromTheFirstNonZeroPlace) {
    // Output starts at the first non-zero place but keeps inner zeros, so 105 gives three
    // characters.
    EXPECT_EQ(FullWidthNumber(105), "\x82\x50\x82\x4F\x82\x54");
    EXPECT_EQ(FullWidthNumber(999999999), Repeat("\x82\x58", 9));
}

TEST_F(TextDrawTest, LongTextIsCutBetweenCharacters) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t kept;
    };
    // Surface text is kept to 255 bytes, cut back to a character boundary. "A" plus 127 pairs is
    // exactly 255 bytes. With pairs only, the 128th pair would span bytes 254 and 255, so 254
    // bytes are kept.
    const Case cases[] = {
        {"255 bytes end on a whole character", "A" + Repeat(kA, 200), 255},
        {"a double-byte character across byte 255 is left out", Repeat(kA, 200), 254},
        {"single bytes", Repeat("x", 300), 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextDraw text;
        RunBlock(text, "text_set " + c.text);
        EXPECT_EQ(text.surface_text().size(), c.kept);
        EXPECT_EQ(text.surface_text(), c.text.substr(0, c.kept));
    }
    // CutAtCharacter returns how many bytes fit under the limit: with limit 3, "AB" + kA keeps 2
    // because kA would take bytes 2 and 3. A lone lead byte with a larger limit keeps just its 1
    // byte.
    EXPECT_EQ(CutAtCharacter("AB" + kA, 3), 2u);
    EXPECT_EQ(CutAtCharacter(kA + kA, 3), 2u);
    EXPECT_EQ(CutAtCharacter("\x82", 5), 1u);
}

TEST_F(TextDrawTest, AtlasGeometryFollowsTheFontHeight) {
    struct Case {
        int height;
        TextDrawBase::Layout layout;
    };
    // The expected values agree with 512 / 31 = 16 cells a row, 512 / 36 = 14 atlas rows and 640 /
    // 30 = 21 characters a line. At height 496 the 595-pixel cell fits no full atlas row, so
    // atlas_rows is 0.
    const Case cases[] = {
        {30, {31, 36, 16, 14, 33, 21}},
        {24, {24, 28, 21, 18, 26, 26}},
        {5, {5, 6, 102, 85, 5, 128}},
        {496, {512, 595, 1, 0, 545, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        const TextDrawBase::Layout layout = TextDrawBase::LayoutFor(static_cast<std::uint32_t>(c.height));
        EXPECT_EQ(layout.cell_width, c.layout.cell_width);
        EXPECT_EQ(layout.cell_height, c.layout.cell_height);
        EXPECT_EQ(layout.row_cells, c.layout.row_cells);
        EXPECT_EQ(layout.atlas_rows, c.layout.atlas_rows);
        EXPECT_EQ(layout.line_height, c.layout.line_height);
        EXPECT_EQ(layout.line_chars, c.layout.line_chars);
    }
}

TEST_F(TextDrawTest, EachShownCharacterIsTenQuadsOfItsCell) {
    TextDraw text;
    RunBlock(text, "pos 10 20\ncolor 128\ntext_color 255 0 0\ntext_shadow 0\ntext_speed 1\ntext_set " +
                       Repeat(kA, 22));
    RevealAll(text);
    const std::vector<RecordedDraw> draws = DrawOnce(text);
    // Speed 1 with RevealAll shows all 22 characters, each drawn as nine Zero / InvSrcColor quads
    // in white followed by one additive quad. vertices[1] is the top-left corner, [2] is to its
    // right and [0] below it.
    ASSERT_EQ(draws.size(), 22u * 10u);
    // The first character: knock-out, eight offsets (all eight, whatever
    // text_shadow says), then the colour added: the color track's grey.
    const double radius = 2.0;
    EXPECT_FLOAT_EQ(draws[0].vertices[1].x, 10);
    EXPECT_FLOAT_EQ(draws[0].vertices[1].y, 20);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const RecordedDraw& dark = draws[static_cast<std::size_t>(i)];
        EXPECT_EQ(dark.source, BlendFactor::Zero);
        EXPECT_EQ(dark.destination, BlendFactor::InvSrcColor);
        EXPECT_EQ(dark.vertices[1].diffuse, 0xFFFFFFFFu);
        if (i >= 1) {
            // Offsets step by 45 degrees at radius 2: i = 3 gives angle pi / 2, so that quad sits
            // 2 pixels straight below the first.
            const double angle = (i - 1) * M_PI / 4;
            EXPECT_NEAR(dark.vertices[1].x, 10 + radius * std::cos(angle), 1e-4);
            EXPECT_NEAR(dark.vertices[1].y, 20 + radius * std::sin(angle), 1e-4);
        }
        // One 31 x 36 cell.
        EXPECT_FLOAT_EQ(dark.vertices[2].x - dark.vertices[1].x, 31);
        EXPECT_FLOAT_EQ(dark.vertices[0].y - dark.vertices[1].y, 36);
    }
    EXPECT_EQ(draws[9].source, BlendFactor::SrcAlpha);
    EXPECT_EQ(draws[9].destination, BlendFactor::One);
    EXPECT_EQ(draws[9].vertices[1].diffuse, 0xFF808080u);

    // Character k (k < 21) sits k x 30 pixels right; the 22nd starts the
    // next line, 33 pixels down. Its cell is the sixth of the second atlas
    // row (16 cells a row at height 30).
    EXPECT_FLOAT_EQ(draws[200].vertices[1].x, 10 + 20 * 30);
    const RecordedDraw& last = draws[219];
    EXPECT_FLOAT_EQ(last.vertices[1].x, 10);
    EXPECT_FLOAT_EQ(last.vertices[1].y, 20 + 33);
    // Cell 21 is column 21 % 16 = 5 of row 1, so u = 5 x 31 / 512 and v = 36 / 512.
    EXPECT_FLOAT_EQ(last.vertices[1].u, 31.0f * 5 / 512);
    EXPECT_FLOAT_EQ(last.vertices[1].v, 36.0f / 512);
    // Draw leaves the device in ordinary SrcAlpha / InvSrcAlpha blending.
    EXPECT_EQ(host.device.SourceBlend(), BlendFactor::SrcAlpha);
    EXPECT_EQ(host.device.DestinationBlend(), BlendFactor::InvSrcAlpha);
}

TEST_F(TextDrawTest, HeightTwentyFourTakesTheTwentySecondCellFromTheSecondAtlasRow) {
    TextDraw text;
    RunBlock(text, "text_size 24\ntext_speed 1\ntext_set " + Repeat(kA, 22));
    RevealAll(text);
    const std::vector<RecordedDraw> draws = DrawOnce(text);
    ASSERT_EQ(draws.size(), 220u);
    const RecordedDraw& last = draws[219];
    EXPECT_FLOAT_EQ(last.vertices[1].u, 0.0f);
    EXPECT_FLOAT_EQ(last.vertices[1].v, 28.0f / 512);
    EXPECT_FLOAT_EQ(last.vertices[2].u, 24.0f / 512);
    // Still on the first line: 26 characters fit in 640 pixels.
    EXPECT_FLOAT_EQ(last.vertices[1].x, 21 * 24);
    EXPECT_FLOAT_EQ(last.vertices[1].y, 0);
}

TEST_F(TextDrawTest, AtlasHoldsEachCharacterInItsOwnCell) {
    const std::string square = "\x81\xA1";  // ■
    TextDraw text;
    RunBlock(text, "text_set " + Repeat(square, 18));
    text.Draw();
    // The atlas is filled by Draw alone, with no Update, so this checks the texture contents and
    // not the revealed quads.
    const auto& atlas = *static_cast<const FakeTexture*>(text.GetTexture()->texture.get());
    // Counts pixels whose colour bits are non-zero inside the given rectangle; the alpha byte is
    // ignored.
    auto ink = [&atlas](int left, int top, int right, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) count += (atlas.Pixel(x, y) & 0xFFFFFF) != 0;
        return count;
    };
    // Cells 31 x 36: sixteen in the first row, two in the second. Each
    // square lies wholly inside its cell.
    for (int cell = 0; cell < 18; ++cell) {
        SCOPED_TRACE(cell);
        const int left = (cell % 16) * 31, top = (cell / 16) * 36;
        EXPECT_GT(ink(left, top, left + 31, top + 36), 15 * 15);
        EXPECT_EQ(ink(left + 30, top, left + 31, top + 36), 0);  // the cell's last column stays clear
    }
    // Covers everything right of the two cells in row 1 and all rows below it, so no character
    // spilled outside its cell.
    EXPECT_EQ(ink(62, 36, 512, 512), 0);
}

TEST_F(TextDrawTest, GlyphsPastTheAtlasAreSkippedButKeepTheirPlace) {
    Lorquin::Testing::ScratchFolder folder;
    Lorquin::Testing::CurrentFolder in_folder{folder.Path()};
    folder.Write("image/wait.bmp", Fennisk::Testing::MakeBmp(64, 16, 0xFFFFFF));
    TextDraw text;
    // 224 cells at height 30; 240 characters, one a line.
    RunBlock(text, "text_speed 0\nwait_image wait.bmp 16 16\ntext_set " + Repeat(kA, 120));
    RunBlock(text, "text_add " + Repeat(kA, 120));
    text.Update();
    const std::vector<RecordedDraw> draws = DrawOnce(text);
    // 224 characters with ten quads each, plus one quad for the wait mark.
    ASSERT_EQ(draws.size(), 224u * 10u + 1u);
    // The mark stands behind the 240th character: 240 = 11 lines of 21 and 9.
    const RecordedDraw& mark = draws.back();
    EXPECT_EQ(mark.source, BlendFactor::SrcAlpha);
    EXPECT_EQ(mark.destination, BlendFactor::InvSrcAlpha);
    // The 16-pixel wait frame is scaled to the 30-pixel font height, which is why the mark is 30
    // wide.
    const float scale = 30.0f / 16.0f;
    const float x0 = 9 * 30 - 8 * scale + 8, y0 = 11 * 33 - 8 * scale + 8;
    EXPECT_FLOAT_EQ(mark.vertices[1].x, x0);
    EXPECT_FLOAT_EQ(mark.vertices[1].y, y0);
    EXPECT_FLOAT_EQ(mark.vertices[2].x - mark.vertices[1].x, 30);
}

TEST_F(TextDrawTest, CellsTallerThanTheAtlasStillShowTheFirstCharacter) {
    // From height 428 on a cell is taller than the 512-pixel atlas: its one
    // cell holds the first character in the top of the texture, while the
    // second character's cell lies wholly below the texture and is left out.
    const std::string square = "\x81\xA1";  // ■
    struct Case {
        int height;
        float cell_width;
        float cell_height;
    };
    for (const Case c : {Case{428, 442, 513}, Case{440, 454, 528}, Case{496, 512, 595}}) {
        SCOPED_TRACE(c.height);
        TextDraw text;
        RunBlock(text, "pos 5 7\ntext_size " + std::to_string(c.height) + "\ntext_speed 0\ntext_set " +
                           square + square);
        text.Update();
        const std::vector<RecordedDraw> draws = DrawOnce(text);
        ASSERT_EQ(draws.size(), 10u);
        const RecordedDraw& added = draws[9];
        EXPECT_EQ(added.source, BlendFactor::SrcAlpha);
        EXPECT_EQ(added.destination, BlendFactor::One);
        EXPECT_FLOAT_EQ(added.vertices[1].x, 5);
        EXPECT_FLOAT_EQ(added.vertices[1].y, 7);
        EXPECT_FLOAT_EQ(added.vertices[2].x - added.vertices[1].x, c.cell_width);
        EXPECT_FLOAT_EQ(added.vertices[0].y - added.vertices[1].y, c.cell_height);
        EXPECT_FLOAT_EQ(added.vertices[1].u, 0.0f);
        EXPECT_FLOAT_EQ(added.vertices[1].v, 0.0f);
        EXPECT_FLOAT_EQ(added.vertices[2].u, c.cell_width / 512);
        // Texture coordinates can go past 1 here, for example 513 / 512 at height 428.
        EXPECT_FLOAT_EQ(added.vertices[0].v, c.cell_height / 512);

        // The character itself is in the atlas, inside the cell's top.
        const auto& atlas = *static_cast<const FakeTexture*>(text.GetTexture()->texture.get());
        int ink = 0;
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < static_cast<int>(c.cell_width); ++x)
                ink += (atlas.Pixel(x, y) & 0xFFFFFF) != 0;
        // The character must leave more ink than a square of half the height, so it really is
        // drawn at full size.
        EXPECT_GT(ink, (c.height / 2) * (c.height / 2));
    }
}

TEST_F(TextDrawTest, WithoutAWaitImageTheEndMarkDrawsNothing) {
    TextDraw text;
    RunBlock(text, "text_speed 0\ntext_set " + kA);
    text.Update();
    // Without a wait image only the character's ten quads are drawn. An object with no text has
    // just its end mark, so its first Update already returns false and Draw records nothing.
    EXPECT_EQ(DrawOnce(text).size(), 10u);
    TextDraw empty;
    EXPECT_FALSE(empty.Update());
    EXPECT_TRUE(DrawOnce(empty).empty());
}

TEST_F(TextDrawTest, HeightsTheAtlasCannotHoldAreRefused) {
    // Zero, too small, too large, negative and missing heights are ignored. The layout stays at
    // height 30, so the second character still starts at x 30.
    for (const char* height : {"0", "4", "497", "-1", "100000", ""}) {
        SCOPED_TRACE(height);
        TextDraw text;
        RunBlock(text, std::string("text_size ") + height + "\ntext_speed 0\ntext_set " + kA + kI);
        text.Update();
        const std::vector<RecordedDraw> draws = DrawOnce(text);
        ASSERT_EQ(draws.size(), 20u);
        EXPECT_FLOAT_EQ(draws[10].vertices[1].x, 30);  // still the height 30
    }
}

}  // namespace
}  // namespace Pirrelt
