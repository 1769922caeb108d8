#include "text/text_draw_base.h"

#include <algorithm>
#include <string_view>

#include <lorquin/decode_text.h>
#include <lorquin/os/message.h>
#include <lorquin/vyn_decode.h>

#include "text/cp932_cut.h"
#include "numbers/full_width_number.h"
#include "text/shadow_ring.h"

namespace Pirrelt {

namespace {

// Every line of a typewriter text is this wide, whatever the screen.
constexpr std::uint32_t kLineWidth = 640;

void DrawGlyphCell(Fennisk::vynTexture& atlas, int code, const Vector2& pen, float shadow_radius,
                   std::uint32_t colour) {
    const Vector2 unscaled{1.0f, 1.0f};
    // Dark where the glyph is white: the knock-out, then the outline all
    // around it. The atlas background is black and changes nothing.
    SetTextBlend(Fennisk::BlendFactor::Zero, Fennisk::BlendFactor::InvSrcColor);
    atlas.DrawPoly(pen, unscaled, code, 0xFFFFFFFFu);
    Vector2 offset{shadow_radius, 0.0f};
    for (int i = 0; i < 8; ++i) {
        atlas.DrawPoly(Vector2{pen.x + offset.x, pen.y + offset.y}, unscaled, code, 0xFFFFFFFFu);
        offset = TurnEighth(offset);
    }
    SetTextBlend(Fennisk::BlendFactor::SrcAlpha, Fennisk::BlendFactor::One);
    atlas.DrawPoly(pen, unscaled, code, colour);
}

}  // namespace

TextDrawBase::Layout TextDrawBase::LayoutFor(std::uint32_t font_height) {
    const std::uint32_t h = std::max<std::uint32_t>(font_height, 1);
    Layout layout{};
    layout.cell_width = h + h / 30;
    layout.cell_height = h + h / 5;
    layout.row_cells = kTextSurfaceSize / layout.cell_width;
    layout.atlas_rows = kTextSurfaceSize / layout.cell_height;
    layout.line_height = h + h / 10;
    layout.line_chars = kLineWidth / h;
    return layout;
}

bool TextDrawBase::Update() {
    // The mark animates all the time, seen or not.
    wait_icon.Update();
    if (glyphs.empty() || glyphs.back().alpha != 0.0f) return false;
    ++counter;
    while (counter >= text_speed) {
        if (glyphs.back().alpha != 0.0f || reveal < 0 || static_cast<std::size_t>(reveal) >= glyphs.size())
            break;
        glyphs[static_cast<std::size_t>(reveal)].alpha = 1.0f;
        ++reveal;
        counter = 0;
    }
    return true;
}

void TextDrawBase::Draw() {
    const Layout layout = LayoutFor(font_height);
    if (dirty) {
        // The atlas: row r of the surface holds the characters of cells
        // r x row_cells on, one cell pitch apart.
        line_chars = static_cast<std::int8_t>(layout.row_cells);
        glyph_advance = static_cast<float>(layout.cell_width) / 2.0f;
        RenderTextSurface();
        dirty = 0;
    }
    Fennisk::vynTexture* atlas = GetTexture();
    atlas->width = static_cast<int>(layout.cell_width);
    atlas->height = static_cast<int>(layout.cell_height);
    // A cell taller than the atlas still shows its character: the glyph sits
    // in the top of the texture and the rest of the cell reads the clamped
    // edge. Rows after the first lie wholly below the texture then.
    const std::uint32_t drawn_rows = std::max<std::uint32_t>(layout.atlas_rows, 1);
    const auto atlas_cells = static_cast<std::int64_t>(layout.row_cells) * drawn_rows;

    Vector2 pen = GetPos();
    const float x0 = pen.x;
    const float right = static_cast<float>(layout.line_chars * font_height) + x0;
    const float line_height = static_cast<float>(layout.line_height);
    const float advance = static_cast<float>(font_height);
    const float shadow_radius = ShadowRadius();
    const std::uint32_t colour = 0xFF000000u | GetColor();

    for (const Glyph& glyph : glyphs) {
        if (glyph.alpha == 0.0f) break;  // shown in order: the rest is hidden too
        if (glyph.code == Glyph::kLineBreak) {
            pen.x = x0;
            pen.y += line_height;
            continue;
        }
        if (glyph.code == Glyph::kEndMark) {
            SetTextBlend(Fennisk::BlendFactor::SrcAlpha, Fennisk::BlendFactor::InvSrcAlpha);
            wait_icon.SetPos(pen);
            wait_icon.ScaleToWidth(font_height);
            wait_icon.Draw();
            break;
        }
        // A character past the atlas has no cell of its own (it would be a
        // smear of the texture's lower edge): it is left out but keeps its
        // place.
        if (glyph.code < atlas_cells) DrawGlyphCell(*atlas, glyph.code, pen, shadow_radius, colour);
        pen.x += advance;
        if (pen.x >= right) {
            pen.x = x0;
            pen.y += line_height;
        }
    }
    SetTextBlend(Fennisk::BlendFactor::SrcAlpha, Fennisk::BlendFactor::InvSrcAlpha);
}

bool TextDrawBase::Decode(char* word, Lorquin::vynDecode& script) {
    if (Lorquin::DecodeText::comp(word, "text_size")) {
        const int height = ATOI(script.word());
        if (height < kMinFontHeight || height > kMaxFontHeight) {
            Lorquin::TellOnStderr(
                "text_size %d: typewriter text takes font heights from %d to %d; it stays %u", height,
                kMinFontHeight, kMaxFontHeight, font_height);
            return true;
        }
        CreateTextFont(height);
        return true;
    }
    if (TextBase::Decode(word, script)) return true;
    if (Lorquin::DecodeText::comp(word, "text_speed")) {
        text_speed = ATOI(script.word());
        return true;
    }
    if (Lorquin::DecodeText::comp(word, "wait_image")) {
        wait_icon.SetImage(script);
        return true;
    }
    if (Lorquin::DecodeText::comp(word, "wait_set")) {
        wait_icon.SetCells(script);
        return true;
    }
    return false;
}

std::string TextDrawBase::CopyOfWord(const char* word) {
    if (word == nullptr) return {};
    const std::string_view whole(word);
    return std::string(whole.substr(0, CutAtCharacter(whole, kTextCapacity)));
}

void TextDrawBase::SetText(char* word) {
    std::string bytes = CopyOfWord(word);
    PrepareText(bytes);
    reveal = 0;
    glyphs.clear();
    BuildGlyphs(bytes, 0);
    text = bytes;
    dirty = 1;
}

void TextDrawBase::AddText(char* word) {
    std::string bytes = CopyOfWord(word);
    PrepareText(bytes);
    if (!glyphs.empty()) glyphs.pop_back();  // the end mark moves behind the new text
    reveal = std::max(reveal - 1, 0);
    int first = 0;
    for (auto glyph = glyphs.rbegin(); glyph != glyphs.rend(); ++glyph) {
        if (glyph->code >= 0) {
            first = glyph->code + 1;
            break;
        }
    }
    BuildGlyphs(bytes, first);
    text += bytes;
    dirty = 1;
}

void TextDrawBase::PushLineBreak() { glyphs.push_back({Glyph::kLineBreak, 0.0f}); }

void TextDrawBase::PushEndMark() { glyphs.push_back({Glyph::kEndMark, 0.0f}); }

void TextDrawBase::PushGlyph(int code) { glyphs.push_back({code, 0.0f}); }

void TextDrawBase::BuildGlyphs(std::string& text_bytes, int first) {
    // Every character is taken as two bytes; a '\' counts only where a
    // character starts, so a trail byte 0x5C is no line break.
    std::size_t position = 0;
    while (position < text_bytes.size()) {
        if (text_bytes[position] == '\\') {
            PushLineBreak();
            text_bytes.erase(position, 1);
            continue;
        }
        PushGlyph(first++);
        position += 2;
    }
    PushEndMark();
}

void TextDrawBase::PrepareText(std::string& text_bytes) {
    if (text_bytes.empty() || text_bytes[0] != '%') return;
    text_bytes = FullWidthNumber(ATOI(text_bytes.c_str()));
}

}  // namespace Pirrelt
