#pragma once

namespace Lorquin {

// Whether a byte of Shift-JIS (code page 932) text starts a double-byte
// character: 0x81-0x9F and 0xE0-0xFC. The byte behind it is the character's
// trail byte, which may look like ASCII ('\', '[', '@'...), so text is
// walked character by character from its start, never searched byte by byte.
constexpr bool IsCp932LeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

}  // namespace Lorquin
