#include <fennisk/text_rasterizer.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include <lorquin/os/message.h>

#include "platform/text/cp932_decoder.h"
#include "platform/text/font_lookup.h"

namespace Fennisk {
namespace {

struct LibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using LibraryPtr = std::unique_ptr<FT_LibraryRec_, LibraryDeleter>;
using FacePtr = std::unique_ptr<FT_FaceRec_, FaceDeleter>;

// One rendered character, placed relative to the top-left of its cell.
struct GlyphImage {
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    std::vector<uint8_t> coverage;
};

// Surfaces are re-rendered whenever their text changes, mostly with the
// same few hundred characters; past this many the cache starts over so a
// large font cannot hold on to much memory.
constexpr size_t kGlyphCacheLimit = 1024;

}  // namespace

struct TextRasterizer::Impl {
    LibraryPtr library;
    FacePtr face;
    Text::Cp932Decoder decoder;
    int cell_height = 0;
    bool bold = false;
    bool synthesise_bold = false;
    int ascender = 0;              // baseline below the top of the cell, pixels
    FT_Pos embolden_strength = 0;  // 26.6 pixels added to the strokes' width
    std::unordered_map<char32_t, GlyphImage> glyphs;

    explicit Impl(Text::Cp932Decoder decoder_in) : decoder(std::move(decoder_in)) {}

    bool SetSize();
    const GlyphImage* Glyph(char32_t code);
    void Blend(const PixelView& target, int x, int y, const GlyphImage& glyph) const;
};

// The cell height is the face's ascender plus descender, and a single-byte
// character is half the cell height wide, as the scripts' fonts were asked
// for; both axes are scaled separately to get there.
bool TextRasterizer::Impl::SetSize() {
    FT_Face f = face.get();
    long cell_units = f->ascender - f->descender;
    if (cell_units <= 0 || f->units_per_EM == 0) cell_units = f->units_per_EM ? f->units_per_EM : 1000;

    long half_units = f->units_per_EM / 2;
    FT_UInt index = FT_Get_Char_Index(f, 'A');
    FT_Fixed advance = 0;
    if (index != 0 && FT_Get_Advance(f, index, FT_LOAD_NO_SCALE, &advance) == 0 && advance > 0)
        half_units = advance;

    int half_width = std::max(1, cell_height / 2);
    FT_F26Dot6 height_26_6 =
        std::max<FT_F26Dot6>(64, static_cast<FT_F26Dot6>(cell_height) * 64 * f->units_per_EM / cell_units);
    FT_F26Dot6 width_26_6 =
        std::max<FT_F26Dot6>(64, static_cast<FT_F26Dot6>(half_width) * 64 * f->units_per_EM / half_units);
    if (FT_Set_Char_Size(f, width_26_6, height_26_6, 72, 72) != 0) return false;
    ascender = static_cast<int>((f->ascender * cell_height + cell_units / 2) / cell_units);
    // As heavy as a bold face would be: a twenty-fourth of the size, at least
    // one pixel so that small heights still look bold.
    embolden_strength = std::max<FT_Pos>(64, height_26_6 / 24);
    return true;
}

const GlyphImage* TextRasterizer::Impl::Glyph(char32_t code) {
    auto cached = glyphs.find(code);
    if (cached != glyphs.end()) return &cached->second;
    if (glyphs.size() >= kGlyphCacheLimit) glyphs.clear();

    GlyphImage& image = glyphs[code];
    FT_Face f = face.get();
    FT_UInt index = FT_Get_Char_Index(f, code);
    if (index == 0 || FT_Load_Glyph(f, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return &image;
    FT_GlyphSlot slot = f->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE && synthesise_bold)
        FT_Outline_EmboldenXY(&slot->outline, embolden_strength, 0);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return &image;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) return &image;
    image.left = slot->bitmap_left;
    image.top = ascender - slot->bitmap_top;
    image.width = static_cast<int>(bitmap.width);
    image.rows = static_cast<int>(bitmap.rows);
    image.coverage.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.rows));
    for (int row = 0; row < image.rows; ++row) {
        const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        std::copy(source, source + image.width,
                  image.coverage.begin() + static_cast<ptrdiff_t>(row) * image.width);
    }
    return &image;
}

// White drawn with coverage c over a pixel: each channel moves towards 255
// by c/255, as antialiased white text over any background does. The alpha
// byte is opaque: the surface has no alpha of its own.
void TextRasterizer::Impl::Blend(const PixelView& target, int x, int y, const GlyphImage& glyph) const {
    int left = x + glyph.left;
    int top = y + glyph.top;
    int first_column = std::max(0, -left);
    int last_column = std::min(glyph.width, target.width - left);
    int first_row = std::max(0, -top);
    int last_row = std::min(glyph.rows, target.height - top);
    for (int row = first_row; row < last_row; ++row) {
        const uint8_t* coverage = glyph.coverage.data() + static_cast<ptrdiff_t>(row) * glyph.width;
        uint32_t* pixel = target.pixels + static_cast<ptrdiff_t>(top + row) * target.stride + left;
        for (int column = first_column; column < last_column; ++column) {
            uint32_t c = coverage[column];
            if (c == 0) continue;
            uint32_t value = pixel[column];
            uint32_t out = 0xFF000000u;
            for (int shift = 0; shift <= 16; shift += 8) {
                uint32_t channel = (value >> shift) & 0xFF;
                channel += ((255 - channel) * c + 127) / 255;
                out |= channel << shift;
            }
            pixel[column] = out;
        }
    }
}

TextRasterizer::TextRasterizer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
TextRasterizer::~TextRasterizer() = default;

std::unique_ptr<TextRasterizer> TextRasterizer::Create(int cell_height, bool bold) {
    if (cell_height < kMinCellHeight || cell_height > kMaxCellHeight) {
        Lorquin::TellOnStderr("text: font height %d is outside %d to %d", cell_height, kMinCellHeight,
                              kMaxCellHeight);
        return nullptr;
    }
    std::optional<Text::FontFile> file = Text::FindTextFace(bold);
    if (!file) return nullptr;
    std::optional<Text::Cp932Decoder> decoder = Text::Cp932Decoder::Open();
    if (!decoder) return nullptr;

    auto impl = std::make_unique<Impl>(std::move(*decoder));
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        Lorquin::TellOnStderr("text: FreeType could not be initialised");
        return nullptr;
    }
    impl->library.reset(library);
    FT_Face face = nullptr;
    if (FT_New_Face(library, file->path.c_str(), file->index, &face) != 0) {
        Lorquin::TellOnStderr("%s: text: the font file cannot be opened", file->path.c_str());
        return nullptr;
    }
    impl->face.reset(face);
    impl->cell_height = cell_height;
    impl->bold = bold;
    // fontconfig answers a bold request with the regular file when the family
    // has no bold one; the face's own flags tell.
    impl->synthesise_bold = bold && !(face->style_flags & FT_STYLE_FLAG_BOLD);
    if (!impl->SetSize()) {
        Lorquin::TellOnStderr("%s: text: the font cannot be scaled to %d pixels", file->path.c_str(),
                              cell_height);
        return nullptr;
    }
    return std::unique_ptr<TextRasterizer>(new TextRasterizer(std::move(impl)));
}

int TextRasterizer::CellHeight() const { return impl_->cell_height; }
int TextRasterizer::HalfWidth() const { return impl_->cell_height / 2; }
bool TextRasterizer::IsBold() const { return impl_->bold; }

void TextRasterizer::DrawText(const PixelView& target, int x, int y, std::string_view cp932,
                              float byte_advance) const {
    if (target.pixels == nullptr || target.width <= 0 || target.height <= 0) return;
    float step = byte_advance > 0.0f ? byte_advance : static_cast<float>(HalfWidth());
    int cell_height = impl_->cell_height;
    // Rows wholly above or below the surface have nothing to show.
    if (y >= target.height || y + 2 * cell_height <= 0) return;
    size_t offset = 0;
    while (offset < cp932.size()) {
        Text::Cp932Decoder::Character character = impl_->decoder.Next(cp932.substr(offset));
        double pen = static_cast<double>(x) + std::floor(static_cast<double>(offset) * step);
        if (pen >= target.width) break;  // everything further right is clipped too
        if (character.code != 0 && character.code != U' ' && character.code != U'\x3000' &&
            pen + 2.0 * cell_height > 0.0) {
            if (const GlyphImage* glyph = impl_->Glyph(character.code); glyph && glyph->width > 0)
                impl_->Blend(target, static_cast<int>(pen), y, *glyph);
        }
        offset += static_cast<size_t>(character.length);
    }
}

}  // namespace Fennisk
