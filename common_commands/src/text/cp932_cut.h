#pragma once

#include <cstddef>
#include <string_view>

namespace Pirrelt {

// The longest beginning of `text` of at most `limit` bytes that does not end
// in the middle of a double-byte character.
std::size_t CutAtCharacter(std::string_view text, std::size_t limit);

}  // namespace Pirrelt
