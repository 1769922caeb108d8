#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <fennisk/render_device.h>
#include <fennisk/set_request.h>
#include <fennisk/text_rasterizer.h>
#include <fennisk/vyn_texture.h>
#include <lorquin/decode_text.h>
#include <lorquin/flag_list.h>
#include <lorquin/memory_budget.h>
#include <lorquin/os/encoding.h>
#include <lorquin/os/message.h>
#include <lorquin/shared_state.h>
#include <lorquin/vyn_decode.h>
#include <quenmoor_host/request_answers.h>

#include "base/object_base.h"
#include "text/shadow_ring.h"
#include "text/text_canvas.h"
#include "text/text_keywords.h"
#include "text/text_rows.h"

namespace Pirrelt {

// The text texture is 512 x 512; fonts are asked for by their cell height.
inline constexpr int kTextSurfaceSize = 512;
inline constexpr int kDefaultFontHeight = 30;

// Sets the blend factors on the device of the moment (asked for anew, as
// every draw does).
inline void SetTextBlend(Fennisk::BlendFactor source, Fennisk::BlendFactor destination) {
    if (Fennisk::RenderDevice* device = AskHost<REQUEST_DEVICE>(Fennisk::InstalledRequest()))
        device->SetBlend(source, destination);
}

// Gives an object class B a short Shift-JIS text drawn into a 512 x 512
// texture whenever the text changes, and draws that texture every frame in
// three blending steps: up to eight offset copies that darken the screen
// under the letters (the shadow), one that darkens the letters' own pixels
// (the knock-out), and one added in the text colour. The texture's black
// background leaves the screen unchanged in every step.
template <class B> class TextSurface : public B {
public:
    // The texture, its CPU copy and the font (together some megabytes) are
    // made when the object first has a text to show, so that objects that
    // never show one cost no more than any other object.
    TextSurface() {
        tex.width = kTextSurfaceSize;
        tex.height = kTextSurfaceSize;
    }
    ~TextSurface() override = default;

    void Draw() override { DrawShadowedText(); }

    // The text sub-commands, after B's own.
    bool Decode(char* word, Lorquin::vynDecode& script) override {
        if (B::Decode(word, script)) return true;
        switch (Lorquin::DecodeText::comp(word, TextKeywords)) {
        case TEXT_SET: SetText(script.word()); return true;
        case TEXT_ADD: AddText(script.word()); return true;
        case TEXT_SIZE: CreateTextFont(this->ATOI(script.word())); return true;
        case TEXT_LINE: SetLineChars(this->ATOI(script.word())); return true;
        case TEXT_COLOR: {
            const auto r = static_cast<std::uint32_t>(this->ATOI(script.word()));
            const auto g = static_cast<std::uint32_t>(this->ATOI(script.word()));
            const auto b = static_cast<std::uint32_t>(this->ATOI(script.word()));
            text_color = r << 16 | g << 8 | b;
            return true;
        }
        case TEXT_SHADOW:
            DecodeShadowFlags(static_cast<std::uint32_t>(this->ATOI(script.word())), shadow);
            return true;
        case BOX_SIZE:
            // A size the texture cannot hold (0, negative, above 512) is kept
            // as given; such a box draws nothing until a sound size follows.
            tex.width = this->ATOI(script.word());
            tex.height = this->ATOI(script.word());
            return true;
        default: return false;
        }
    }

    // The one-line forms: the object's name and a word replaces the text,
    // the name and '+' with a word appends; both stop the script. Without a
    // word the player reads the object's block.
    bool first_decode(Lorquin::vynDecode& script) override {
        char* word = script.word();
        if (word == nullptr) return false;
        if (word[0] == '+')
            AddText(word + 1);
        else
            SetText(word);
        GetFlagList().flags |= Lorquin::FLAG_STOP;
        return true;
    }

    Fennisk::vynTexture* GetTexture() override { return &tex; }
    std::uint32_t GetColor() override { return text_color; }

    // How far each shadow lies from the letters: a fifteenth of the font
    // height (2 pixels at the default 30).
    virtual float ShadowRadius() { return static_cast<float>(font_height) / 15.0f; }
    // The eight shadow flags; a flag of exactly 1 draws that direction.
    virtual const std::uint8_t* ShadowMask() { return shadow; }

    // The text becomes the word's value (a text variable is read through
    // ATOS). No word at all empties the text.
    virtual void SetText(char* word) {
        const char* value = word != nullptr ? this->ATOS(word) : nullptr;
        text = value != nullptr ? value : "";
        dirty = 1;
    }
    // The word's value is appended; no word appends nothing.
    virtual void AddText(char* word) {
        const char* value = word != nullptr ? this->ATOS(word) : nullptr;
        if (value != nullptr) text += value;
        dirty = 1;
    }

    // The surface all black.
    virtual void ClearSurface() {
        Fennisk::SurfacePixels pixels{};
        if (!tex.LockSurface(pixels)) return;
        for (int y = 0; y < pixels.height; ++y) {
            std::uint32_t* row = pixels.pixels + static_cast<std::ptrdiff_t>(y) * pixels.pitch;
            std::fill(row, row + pixels.width, 0u);
        }
        tex.UnlockSurface();
    }

    // The text row by row, from the top-left corner: rows of 2 x line_chars
    // bytes (a '\' at an even offset ends a row early), font height plus a
    // fifth apart, the first at y = 1.
    virtual void RenderTextLines(TextCanvas& dc) {
        const std::uint32_t pitch = font_height + font_height / 5;
        const std::size_t visible_rows = pitch == 0 ? 1 : (kTextSurfaceSize - 1 + pitch - 1) / pitch;
        std::uint32_t row_index = 0;
        for (const TextRow& row : CutTextRows(text, line_chars, visible_rows)) {
            dc.TextOut(0, static_cast<int>(pitch * row_index + 1), text.data() + row.offset, row.length);
            ++row_index;
        }
    }

    // A new font when the height changes, made at the next rendering.
    // Heights the surface cannot hold (below 1 or above 512) are refused with
    // a message; the font stays. The text keeps its old rendering until it
    // changes.
    void CreateTextFont(int height) {
        if (height < Fennisk::TextRasterizer::kMinCellHeight ||
            height > Fennisk::TextRasterizer::kMaxCellHeight) {
            Lorquin::TellOnStderr("text_size %d: a font height runs from %d to %d; the font stays %u", height,
                                  Fennisk::TextRasterizer::kMinCellHeight,
                                  Fennisk::TextRasterizer::kMaxCellHeight, font_height);
            return;
        }
        if (static_cast<std::uint32_t>(height) == font_height) return;
        font_height = static_cast<std::uint32_t>(height);
        font.reset();
        font_share.Reset();
    }

    // The surface cleared, then the text drawn in white. The first text
    // makes the surface and the font; one the memory budget cannot hold is
    // refused with a message, and the object shows no letters, as without a
    // device.
    void RenderTextSurface() {
        if (!tex.texture && (text.empty() || !MakeSurface())) return;
        if (!font) MakeFont();
        ClearSurface();
        Fennisk::SurfacePixels pixels{};
        if (!tex.LockSurface(pixels)) return;
        TextCanvas dc(Fennisk::PixelView{pixels.pixels, pixels.width, pixels.height, pixels.pitch},
                      font.get(), glyph_advance);
        RenderTextLines(dc);
        tex.UnlockSurface();
    }

protected:
    // What a font holds besides the surface (its face, its glyph cache), as
    // counted against the memory budget.
    static constexpr std::uint64_t kFontBytes = std::uint64_t{1} << 20;
    static constexpr std::size_t kTextShownInMessages = 40;

    bool MakeSurface() {
        const int width = tex.width;
        const int height = tex.height;
        bool made = tex.CreateTexture(kTextSurfaceSize, kTextSurfaceSize, Fennisk::TEXTURE_FORMAT_X1R5G5B5);
        // The CPU copy is made with it: a surface is held whole or not at all.
        Fennisk::SurfacePixels pixels{};
        if (made && !tex.LockSurface(pixels)) {
            tex.ReleaseTexture();
            made = false;
        }
        // The box size set before the first text stays.
        tex.width = width;
        tex.height = height;
        if (made) return true;
        // Without a device the object simply draws nothing; the budget's
        // refusal is told once for each object until a surface is made.
        if (AskHost<REQUEST_DEVICE>(Fennisk::InstalledRequest()) == nullptr || surface_refusal_told)
            return false;
        Lorquin::TellOnStderr("text \"%s\": no text surface: %s", ShownText().c_str(),
                              Lorquin::BudgetRefusalReason().c_str());
        surface_refusal_told = true;
        return false;
    }

    // No font made, none held: the next text asks again. The budget's
    // refusal is told once for each object, as the surface's is.
    void MakeFont() {
        if (!font_share.Grow(kFontBytes)) {
            if (font_refusal_told) return;
            Lorquin::TellOnStderr("text \"%s\": no font: %s", ShownText().c_str(),
                                  Lorquin::BudgetRefusalReason().c_str());
            font_refusal_told = true;
            return;
        }
        font = Fennisk::TextRasterizer::Create(font_height, true);
        if (!font) font_share.Reset();
    }

    // A refused text is named by its first bytes.
    std::string ShownText() const {
        return Lorquin::Cp932ToReadableUtf8(std::string_view(text).substr(0, kTextShownInMessages));
    }

    // A row of 0 characters would never move on, and one the signed 8-bit
    // field turns negative would move backwards: such a count is refused
    // with a message and the old one kept.
    void SetLineChars(int value) {
        const auto chars = static_cast<std::int8_t>(value);
        if (chars < 1) {
            Lorquin::TellOnStderr("text_line %d: a row holds 1 to 127 characters; it stays %d", value,
                                  line_chars);
            return;
        }
        line_chars = chars;
    }

    void DrawShadowedText() {
        if (dirty) {
            RenderTextSurface();
            dirty = 0;
        }
        Fennisk::vynTexture* t = this->GetTexture();
        const int cell = static_cast<std::int8_t>(static_cast<std::uint8_t>(this->GetImage() & 0xFF));
        const std::uint32_t colour = VertexColour(this->GetAlpha(), this->GetColor());
        const Vector2 place = this->GetPos();
        const Vector2 scale = this->GetScale();

        // Each quad multiplies the screen by one minus its colour: white
        // letters blacken it, the black background leaves it as it is.
        SetTextBlend(Fennisk::BlendFactor::Zero, Fennisk::BlendFactor::InvSrcColor);
        Vector2 offset{ShadowRadius(), 0.0f};
        const std::uint8_t* mask = ShadowMask();
        for (int i = 0; i < 8; ++i) {
            if (mask == nullptr || mask[i] == 1)
                t->DrawPoly(Vector2{place.x + offset.x, place.y + offset.y}, scale, cell, 0xFFFFFFFFu);
            offset = TurnEighth(offset);
        }
        t->DrawPoly(place, scale, cell, 0x00FFFFFFu);
        // Added onto the black of the knock-out, the letters show exactly
        // the colour.
        SetTextBlend(Fennisk::BlendFactor::One, Fennisk::BlendFactor::One);
        t->DrawPoly(place, scale, cell, colour);
        SetTextBlend(Fennisk::BlendFactor::SrcAlpha, Fennisk::BlendFactor::InvSrcAlpha);
    }

    Fennisk::vynTexture tex;
    std::unique_ptr<Fennisk::TextRasterizer> font;
    Lorquin::MemoryShare font_share;
    bool surface_refusal_told = false;
    bool font_refusal_told = false;
    std::uint32_t font_height = kDefaultFontHeight;
    std::int8_t line_chars = 16;
    std::uint8_t dirty = 0;
    std::string text;
    std::uint32_t text_color = 0xFFFFFF;
    std::uint8_t shadow[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    // How far one byte of a row moves the pen on the surface; 0 is the
    // font's own half width. The typewriter text sets its atlas cell pitch.
    float glyph_advance = 0.0f;
};

}  // namespace Pirrelt
