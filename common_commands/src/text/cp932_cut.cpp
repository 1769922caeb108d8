/*
 * Finds how many bytes of a Shift-JIS text fit a byte limit without splitting a double-byte
 * character.
 */
#include "text/cp932_cut.h"

#include <lorquin/cp932_lead_byte.h>

namespace Pirrelt {

std::size_t CutAtCharacter(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text.size();
    std::size_t end = 0;
    while (end < text.size()) {
        const bool pair =
            Lorquin::IsCp932LeadByte(static_cast<unsigned char>(text[end])) && end + 1 < text.size();
        const std::size_t next = end + (pair ? 2 : 1);
        // E.g. two double-byte characters, limit 3: the first ends at 2, the second would reach 4,
        // so 2.
        if (next > limit) break;
        end = next;
    }
    return end;
}

}  // namespace Pirrelt
