/*
 * Splits a text into surface rows by byte counts, honouring '\' breaks only at even offsets.
 */
#include "text/text_rows.h"

#include <algorithm>

namespace Pirrelt {

std::vector<TextRow> CutTextRows(std::string_view text, int line_chars, std::size_t max_rows) {
    const std::size_t row_bytes = 2 * static_cast<std::size_t>(std::max(line_chars, 1));
    std::vector<TextRow> rows;
    std::size_t position = 0;
    while (position < text.size() && rows.size() < max_rows) {
        const std::size_t remain = text.size() - position;
        std::size_t length = row_bytes;
        bool break_found = false;
        for (std::size_t i = 0; i < std::min(remain, row_bytes); i += 2) {
            if (text[position + i] == '\\') {
                length = i;
                break_found = true;
                break;
            }
        }
        // The last row may be shorter than a full row; min keeps it inside the text.
        rows.push_back({position, std::min(remain, length)});
        // Skips the dropped '\'; e.g. line_chars 2 on "ab\cd" gives rows {0,2} and {3,2}.
        position += length + (break_found ? 1 : 0);
    }
    return rows;
}

}  // namespace Pirrelt
