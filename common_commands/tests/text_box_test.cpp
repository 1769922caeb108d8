/*
 * Tests CutTextRows, which splits text into byte rows, and the text box, which renders its text
 * onto a 512 x 512 surface texture and draws that surface as quads. Ink reads pixels back from the
 * FakeTexture behind the box's texture, and DrawOnce returns the quads of one Draw. A draw is
 * eight or fewer shadow quads, a knock-out quad and the letters quad, each with its own blending.
 * The cases cover row layout on the surface, text_shadow directions, the one-line "box" form,
 * rendering only when the text changes, box_size, refused values with their stderr lines, text
 * variables and clipping.
 */
#include "text/text_box.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <fennisk/testing/recording_render_device.h>
#include <lorquin/shared_state.h>

#include "plugin_test_support.h"
#include "text/text_draw.h"
#include "text/text_rows.h"

namespace Pirrelt {
namespace {

using Fennisk::BlendFactor;
using Fennisk::Testing::FakeTexture;
using Fennisk::Testing::RecordedDraw;
using pirrelt_test::Repeat;
using pirrelt_test::RunBlock;
using pirrelt_test::RunFirstDecode;

// Two bytes counted as one double-byte character; the ink checks expect more than 15 x 15 inked
// pixels in its 30-pixel cell.
const std::string kSquare = "\x81\xA1";  // ■: fills most of its cell

class TextBoxTest : public testing::Test {
protected:
    pirrelt_test::FakeHost host;
    Lorquin::Testing::PublishedTables tables;

    // Needs GetTexture to be non-null; the cast takes the device texture as a FakeTexture, whose
    // pixels and upload count the tests read.
    const FakeTexture& Surface(TextBox& box) {
        return *static_cast<const FakeTexture*>(box.GetTexture()->texture.get());
    }

    // Surface pixels that carry ink inside a rectangle.
    int Ink(TextBox& box, int left, int top, int right, int bottom) {
        const FakeTexture& surface = Surface(box);
        // Counts pixels whose RGB is nonzero, ignoring alpha, over [left, right) by [top, bottom).
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) count += (surface.Pixel(x, y) & 0xFFFFFF) != 0;
        return count;
    }

    std::vector<RecordedDraw> DrawOnce(TextBox& box) {
        host.device.draws.clear();
        box.Draw();
        return host.device.draws;
    }
};

TEST(TextRowsTest, RowsAreCutByByteCountsAndEvenBackslashes) {
    struct Case {
        const char* name;
        std::string text;
        int line_chars;
        std::vector<TextRow> rows;
    };
    const std::string ka = "\x82\xA9";  // か
    const std::string so = "\x83\x5C";  // ソ: its trail byte is 0x5C
    // Rows count two bytes a character whatever the bytes are, and a '\\' breaks a row only at an
    // even byte offset, where it is dropped. So "A\\BC" keeps its '\\' at offset 1 in one 4-byte
    // row, and "ABCDE" in one-character rows gives 2, 2 and 1 bytes. A row length below 1 is
    // raised to 1.
    const Case cases[] = {
        {"40 double-byte characters", Repeat(kSquare, 40), 16, {{0, 32}, {32, 32}, {64, 16}}},
        {"exactly one full row", Repeat(kSquare, 16), 16, {{0, 32}}},
        {"'\\' ends the row and is dropped", ka + "\\" + ka, 16, {{0, 2}, {3, 2}}},
        {"two '\\' give an empty row", ka + "\\\\" + ka, 16, {{0, 2}, {3, 0}, {4, 2}}},
        {"'\\' right after a full row gives an empty row",
         Repeat(ka, 16) + "\\" + ka,
         16,
         {{0, 32}, {32, 0}, {33, 2}}},
        {"a trail byte 0x5C is no break", so + so + so, 16, {{0, 6}}},
        {"'\\' at an odd offset is not looked at", "A\\BC", 16, {{0, 4}}},
        {"single bytes shift the pairing", "A" + Repeat(ka, 2), 2, {{0, 4}, {4, 1}}},
        {"row of one character", "ABCDE", 1, {{0, 2}, {2, 2}, {4, 1}}},
        {"a row length below one is taken as one", "ABCD", 0, {{0, 2}, {2, 2}}},
        {"negative row length", "ABCD", -56, {{0, 2}, {2, 2}}},
        {"empty text", "", 16, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The third argument caps the number of rows cut; 100 is more than any case needs.
        const std::vector<TextRow> rows = CutTextRows(c.text, c.line_chars, 100);
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].offset, c.rows[i].offset) << "row " << i;
            EXPECT_EQ(rows[i].length, c.rows[i].length) << "row " << i;
        }
    }
    // Only the rows that can be seen are cut.
    EXPECT_EQ(CutTextRows(Repeat("\\", 10000), 16, 15).size(), 15u);
}

TEST_F(TextBoxTest, FortyCharactersFillTwoRowsAndAHalfOnTheSurface) {
    TextBox box;
    RunBlock(box, "text_set " + Repeat(kSquare, 40));
    // Draw renders the changed text onto the surface before drawing its quads.
    box.Draw();
    // Rows 36 pixels apart from y = 1, sixteen 30-pixel characters each.
    EXPECT_GT(Ink(box, 0, 1, 480, 31), 16 * 15 * 15);
    EXPECT_GT(Ink(box, 0, 37, 480, 67), 16 * 15 * 15);
    EXPECT_GT(Ink(box, 0, 73, 240, 103), 8 * 15 * 15);
    EXPECT_EQ(Ink(box, 240, 73, 512, 103), 0);
    EXPECT_EQ(Ink(box, 0, 103, 512, 512), 0);
    EXPECT_EQ(Ink(box, 480, 0, 512, 512), 0);
}

TEST_F(TextBoxTest, DrawIsTenQuadsInThreeBlendSteps) {
    TextBox box;
    RunBlock(box, "pos 100 50\ncolor 128\ntext_set ABC");
    const std::vector<RecordedDraw> draws = DrawOnce(box);
    ASSERT_EQ(draws.size(), 10u);
    const float radius = 2.0f;  // a fifteenth of the height 30
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const RecordedDraw& shadow = draws[static_cast<std::size_t>(i)];
        // Shadow i sits 2 pixels from the position at i x 45 degrees, with y growing downward.
        const double angle = i * M_PI / 4;
        // Vertex 1 is the quad's top-left corner.
        EXPECT_NEAR(shadow.vertices[1].x, 100 + radius * std::cos(angle), 1e-4);
        EXPECT_NEAR(shadow.vertices[1].y, 50 + radius * std::sin(angle), 1e-4);
        EXPECT_EQ(shadow.vertices[1].diffuse, 0xFFFFFFFFu);
        // Zero / InvSrcColor darkens the screen by the surface's colour without adding to it.
        EXPECT_EQ(shadow.source, BlendFactor::Zero);
        EXPECT_EQ(shadow.destination, BlendFactor::InvSrcColor);
    }
    const RecordedDraw& knock_out = draws[8];
    EXPECT_FLOAT_EQ(knock_out.vertices[1].x, 100);
    EXPECT_FLOAT_EQ(knock_out.vertices[1].y, 50);
    EXPECT_EQ(knock_out.vertices[1].diffuse, 0x00FFFFFFu);
    EXPECT_EQ(knock_out.source, BlendFactor::Zero);
    EXPECT_EQ(knock_out.destination, BlendFactor::InvSrcColor);
    const RecordedDraw& letters = draws[9];
    EXPECT_FLOAT_EQ(letters.vertices[1].x, 100);
    EXPECT_EQ(letters.vertices[1].diffuse, 0xFF808080u);  // the grey of the color track
    // One / One adds the surface's letters over the darkened area, tinted by the diffuse grey.
    EXPECT_EQ(letters.source, BlendFactor::One);
    EXPECT_EQ(letters.destination, BlendFactor::One);
    for (const RecordedDraw& draw : draws) {
        EXPECT_EQ(draw.texture, box.GetTexture()->texture.get());
        // The whole 512 x 512 box.
        EXPECT_FLOAT_EQ(draw.vertices[2].x - draw.vertices[1].x, 512);
        EXPECT_FLOAT_EQ(draw.vertices[0].y - draw.vertices[1].y, 512);
    }
    // The device's own blending is back for whatever draws next.
    EXPECT_EQ(host.device.SourceBlend(), BlendFactor::SrcAlpha);
    EXPECT_EQ(host.device.DestinationBlend(), BlendFactor::InvSrcAlpha);
}

TEST_F(TextBoxTest, TextShadowPicksTheDirections) {
    struct Case {
        const char* number;
        std::vector<int> directions;
    };
    // The value's units digit switches direction 7, and each place above it the next lower
    // direction; any nonzero digit counts, and the expected data turn direction 0 on for the
    // nine-digit 100000000. Directions follow the angles above: 0 right, 2 down, 4 left, 6 up.
    const Case cases[] = {
        {"0", {}},
        {"11111111", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"10101010", {0, 2, 4, 6}},  // right, down, left, up
        {"1", {7}},                  // right and up
        {"100000000", {0}},
        {"20000002", {0, 7}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        TextBox box;
        RunBlock(box, std::string("text_set A\ntext_shadow ") + c.number);
        const std::vector<RecordedDraw> draws = DrawOnce(box);
        // Two quads follow the shadows: the knock-out and the letters.
        ASSERT_EQ(draws.size(), c.directions.size() + 2);
        for (std::size_t i = 0; i < c.directions.size(); ++i) {
            const double angle = c.directions[i] * M_PI / 4;
            EXPECT_NEAR(draws[i].vertices[1].x, 2 * std::cos(angle), 1e-4);
            EXPECT_NEAR(draws[i].vertices[1].y, 2 * std::sin(angle), 1e-4);
        }
    }
}

TEST_F(TextBoxTest, OneLineFormsSetOrAppendAndStopTheScript) {
    TextBox box;
    // The name alone is refused, and the script is not stopped.
    EXPECT_FALSE(RunFirstDecode(box, "box"));
    EXPECT_EQ(GetFlagList().flags & Lorquin::FLAG_STOP, 0u);

    // Only the first word after the name becomes the text, and a handled one-line form sets
    // FLAG_STOP.
    EXPECT_TRUE(RunFirstDecode(box, "box " + kSquare + " ignored"));
    EXPECT_NE(GetFlagList().flags & Lorquin::FLAG_STOP, 0u);
    box.Draw();
    EXPECT_GT(Ink(box, 0, 0, 30, 36), 15 * 15);
    EXPECT_EQ(Ink(box, 30, 0, 512, 512), 0);

    // A leading '+' appends, so the second square lands in x 30 to 60.
    EXPECT_TRUE(RunFirstDecode(box, "box +" + kSquare));
    box.Draw();
    EXPECT_GT(Ink(box, 30, 0, 60, 36), 15 * 15);

    // '+' alone appends nothing but renders the text again.
    GetFlagList().flags = 0;
    // The flags were cleared just above so the check below sees this statement set FLAG_STOP; the
    // upload count shows that the empty append still renders.
    const int uploads = Surface(box).UploadCount();
    EXPECT_TRUE(RunFirstDecode(box, "box +"));
    EXPECT_NE(GetFlagList().flags & Lorquin::FLAG_STOP, 0u);
    box.Draw();
    EXPECT_GT(Surface(box).UploadCount(), uploads);
    EXPECT_GT(Ink(box, 30, 0, 60, 36), 15 * 15);
}

TEST_F(TextBoxTest, SurfaceIsRenderedOnlyWhenTheTextChanges) {
    TextBox box;
    RunBlock(box, "text_set " + kSquare);
    box.Draw();
    const int uploads = Surface(box).UploadCount();
    // A second draw of unchanged text uploads nothing, and the count taken above must also hold
    // through the settings below.
    box.Draw();
    // Size and row length act from the next text on.
    RunBlock(box, "text_size 60\ntext_line 1");
    box.Draw();
    EXPECT_EQ(Surface(box).UploadCount(), uploads);
    // The surface still holds one 30-pixel square at the old size.
    EXPECT_EQ(Ink(box, 31, 0, 512, 512), 0);
    // The shadow follows the size at once.
    std::vector<RecordedDraw> draws = DrawOnce(box);
    // Shadow 0 is offset 60 / 15 = 4 pixels right, though the surface still holds 30-pixel text.
    EXPECT_FLOAT_EQ(draws[0].vertices[1].x, 4.0f);

    RunBlock(box, "text_set " + kSquare + kSquare);
    box.Draw();
    EXPECT_GT(Surface(box).UploadCount(), uploads);
    // Now 60 pixels high, one character a row, rows 72 pixels apart.
    EXPECT_GT(Ink(box, 0, 1, 60, 61), 40 * 40);
    EXPECT_GT(Ink(box, 0, 73, 60, 133), 40 * 40);
    EXPECT_EQ(Ink(box, 60, 0, 512, 512), 0);
}

TEST_F(TextBoxTest, BoxSizeChoosesTheQuadAndTheCell) {
    TextBox box;
    // box_size 256 64 sets the quad and the cell size; the 512-wide surface then holds two cells a
    // row, and image 1 is the second.
    RunBlock(box, "text_set A\nbox_size 256 64\nimage 1");
    const std::vector<RecordedDraw> draws = DrawOnce(box);
    ASSERT_EQ(draws.size(), 10u);
    const RecordedDraw& letters = draws[9];
    EXPECT_FLOAT_EQ(letters.vertices[2].x - letters.vertices[1].x, 256);
    EXPECT_FLOAT_EQ(letters.vertices[0].y - letters.vertices[1].y, 64);
    // Cell 1 is the 256 x 64 pixels right of the first.
    EXPECT_FLOAT_EQ(letters.vertices[1].u, 0.5f);
    EXPECT_FLOAT_EQ(letters.vertices[2].u, 1.0f);
    EXPECT_FLOAT_EQ(letters.vertices[1].v, 0.0f);
    EXPECT_FLOAT_EQ(letters.vertices[0].v, 0.125f);
}

TEST_F(TextBoxTest, TextColourSetsTheFieldButTheBoxDrawsItsGrey) {
    TextBox box;
    RunBlock(box, "text_set A\ntext_color 255 128 0");
    // text_color is accepted, yet the letters quad keeps the white of the box's colour track.
    EXPECT_EQ(DrawOnce(box)[9].vertices[1].diffuse, 0xFFFFFFFFu);
}

// Values the original took without a check, each of which hung, crashed or
// divided by zero somewhere; the box must stay usable after every one.
TEST_F(TextBoxTest, BadSubCommandValuesKeepTheBoxUsable) {
    struct Case {
        const char* name;
        const char* block;
        bool draws_quads;
    };
    // Every bad value is refused and the previous setting kept, so 20 squares still render as 16
    // in row one and 4 in row two, with nothing from y 73. A bad box size stops the quads but not
    // the rendering of the surface.
    const Case cases[] = {
        {"text_line 0", "text_line 0", true},
        {"text_line without a number", "text_line", true},
        {"text_line that turns negative in 8 bits", "text_line 200", true},
        {"text_line negative", "text_line -3", true},
        {"text_size 0", "text_size 0", true},
        {"text_size negative", "text_size -30", true},
        {"text_size very large", "text_size 100000", true},
        {"box_size 0 0", "box_size 0 0", false},
        {"box_size with one number", "box_size 256", false},
        {"box_size wider than the texture", "box_size 600 600", false},
        {"box_size negative", "box_size -5 -5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextBox box;
        // The bad statement comes first, so the text that follows is rendered with whatever the
        // box kept.
        RunBlock(box, std::string(c.block) + "\ntext_set " + Repeat(kSquare, 20));
        const std::vector<RecordedDraw> draws = DrawOnce(box);
        EXPECT_EQ(draws.size(), c.draws_quads ? 10u : 0u);
        // The text was rendered with the font and rows it had before.
        EXPECT_GT(Ink(box, 0, 1, 30, 31), 15 * 15);
        EXPECT_GT(Ink(box, 0, 37, 30, 67), 15 * 15);
        EXPECT_EQ(Ink(box, 0, 73, 512, 512), 0);
        // A sound value afterwards works as usual.
        RunBlock(box, "box_size 512 512\ntext_line 2\ntext_size 30\ntext_set " + Repeat(kSquare, 3));
        EXPECT_EQ(DrawOnce(box).size(), 10u);
        EXPECT_GT(Ink(box, 0, 37, 30, 67), 15 * 15);
        EXPECT_EQ(Ink(box, 60, 0, 512, 512), 0);
    }
}

// A refused value is said in one line on stderr, with what the object takes
// and what it keeps; the line shows the script's word readably.
TEST_F(TextBoxTest, ARefusedValueIsOneLineWithItsReason) {
    struct Case {
        const char* block;
        std::function<void(const std::string&)> run;
        std::string line;
    };
    // Each case builds its own object, so every message starts from the defaults.
    const auto in_box = [](const std::string& block) {
        TextBox box;
        RunBlock(box, block);
    };
    const auto in_typewriter = [](const std::string& block) {
        TextDraw text;
        RunBlock(text, block);
    };
    // TextDraw takes a narrower font range, 5 to 496, than the box's 1 to 512.
    const Case cases[] = {
        {"text_line 0", in_box, "text_line 0: a row holds 1 to 127 characters; it stays 16\n"},
        {"text_line 200", in_box, "text_line 200: a row holds 1 to 127 characters; it stays 16\n"},
        {"text_size 0", in_box, "text_size 0: a font height runs from 1 to 512; the font stays 30\n"},
        {"text_size 30\ntext_size 100000", in_box,
         "text_size 100000: a font height runs from 1 to 512; the font stays 30\n"},
        {"text_size 4", in_typewriter,
         "text_size 4: typewriter text takes font heights from 5 to 496; it stays 30\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        // Only what the case's statements write to stderr is compared.
        testing::internal::CaptureStderr();
        c.run(c.block);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
    }
}

TEST_F(TextBoxTest, TextSetOrAddWithoutAWord) {
    TextBox box;
    RunBlock(box, "text_set " + kSquare);
    // text_add with no word leaves the text as it was.
    RunBlock(box, "text_add");
    box.Draw();
    EXPECT_GT(Ink(box, 0, 0, 30, 36), 15 * 15);
    // text_set with no word empties the text, and the box still draws its ten quads over an empty
    // surface.
    RunBlock(box, "text_set");
    box.Draw();
    EXPECT_EQ(Ink(box, 0, 0, 512, 512), 0);
    EXPECT_EQ(DrawOnce(box).size(), 10u);
}

TEST_F(TextBoxTest, TextVariablesAreReadThroughTheirSlot) {
    tables.SetText(2, "\x81\xA1\x81\xA1");
    TextBox box;
    // %s2 reads text slot 2, so setting and then adding gives four characters, the last in x 90 to
    // 120.
    RunBlock(box, "text_set %s2\ntext_add %s2");
    box.Draw();
    EXPECT_GT(Ink(box, 90, 0, 120, 36), 15 * 15);
    EXPECT_EQ(Ink(box, 120, 0, 512, 512), 0);
}

TEST_F(TextBoxTest, LongTextIsClippedToTheSurface) {
    TextBox box;
    RunBlock(box, "text_size 10\ntext_line 127");
    // Forty appends of 400 characters each.
    for (int i = 0; i < 40; ++i) RunBlock(box, "text_add " + Repeat(kSquare, 400));
    box.Draw();
    // 16,000 characters in rows of 127, each 1,270 pixels wide: the rows run
    // to the right and bottom edges and are cut there.
    EXPECT_GT(Ink(box, 500, 0, 512, 12), 0);
    EXPECT_GT(Ink(box, 0, 500, 512, 512), 0);
}

}  // namespace
}  // namespace Pirrelt
