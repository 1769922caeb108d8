#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "text/text_base.h"
#include "text/wait_icon.h"

namespace Pirrelt {

// One element of a typewriter text: a character's cell in the glyph atlas
// (0 or more), a line break or the end mark, shown or still hidden.
struct Glyph {
    static constexpr int kLineBreak = -1;
    static constexpr int kEndMark = -2;

    int code;
    float alpha;  // 0 hidden, 1 shown
};

// Text shown letter by letter, one element every `text_speed` updates, with
// the wait mark at its end once everything is out. The text is drawn once
// into the text texture, which then serves as a glyph atlas: each
// double-byte step of the text owns one cell, and each shown character is
// drawn as its cell, first dark (knock-out and eight offset copies), then
// added in the colour. Busy while elements are still hidden, so the player
// takes no jump before the text is complete.
class TextDrawBase : public TextBase {
public:
    // A text is cut to this many bytes, never inside a double-byte
    // character.
    static constexpr std::size_t kTextCapacity = 255;
    // Heights whose glyph cells fit the 512-pixel atlas with a row length a
    // text row can hold (the 8-bit row count): 5 to 496.
    static constexpr int kMinFontHeight = 5;
    static constexpr int kMaxFontHeight = 496;

    TextDrawBase() = default;
    ~TextDrawBase() override = default;

    bool Update() override;
    void Draw() override;
    bool Decode(char* word, Lorquin::vynDecode& script) override;

    // The raw word, not read through ATOS: the only variable a typewriter
    // text reads is a whole text "%n", written as full-width digits.
    void SetText(char* word) override;
    void AddText(char* word) override;

    virtual void PushLineBreak();
    virtual void PushEndMark();
    virtual void PushGlyph(int code);
    // Turns a text into elements from code `first` on, removing its '\'
    // bytes in place.
    virtual void BuildGlyphs(std::string& text_bytes, int first);
    virtual void PrepareText(std::string& text_bytes);

    // Read-only views for the owner's tests and tools.
    const std::vector<Glyph>& glyph_list() const { return glyphs; }
    const std::string& surface_text() const { return text; }

    // The atlas geometry for a font height: cell width and height, cells per
    // atlas row, line height, characters per line of the screen.
    struct Layout {
        std::uint32_t cell_width;
        std::uint32_t cell_height;
        std::uint32_t row_cells;
        std::uint32_t atlas_rows;
        std::uint32_t line_height;
        std::uint32_t line_chars;
    };
    static Layout LayoutFor(std::uint32_t font_height);

protected:
    std::vector<Glyph> glyphs;
    std::int32_t reveal = 0;
    std::int32_t counter = 0;
    std::int32_t text_speed = 4;
    WaitIcon wait_icon;

private:
    std::string CopyOfWord(const char* word);
};

}  // namespace Pirrelt
