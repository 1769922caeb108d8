/*
 * Draws one run of text bytes onto the locked surface pixels with the canvas's font and pen
 * advance.
 */
#include "text/text_canvas.h"

#include <string_view>

namespace Pirrelt {

void TextCanvas::TextOut(int x, int y, const char* bytes, std::size_t count) const {
    if (font_ == nullptr || bytes == nullptr) return;
    font_->DrawText(pixels_, x, y, std::string_view(bytes, count), byte_advance_);
}

}  // namespace Pirrelt
