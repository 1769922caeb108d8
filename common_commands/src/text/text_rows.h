#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace Pirrelt {

// One row of a text surface: `length` bytes of the text from `offset`.
struct TextRow {
    std::size_t offset;
    std::size_t length;
};

// Cuts a text into rows by byte counts, every character taken to be two
// bytes wide: a row holds 2 x line_chars bytes, and a '\' at an even offset
// of the row ends it early and is dropped. Bytes at odd offsets are never
// tested, so the trail byte 0x5C of a double-byte character is no break.
// At most `max_rows` rows are cut (the rest would not be seen). A row length
// below one character is taken as one, so the cut always moves on.
std::vector<TextRow> CutTextRows(std::string_view text, int line_chars, std::size_t max_rows);

}  // namespace Pirrelt
