#pragma once

#include <cstddef>
#include <cstdint>

#include <fennisk/vector2.h>

namespace Pirrelt {

// What a binding does when its key fires.
inline constexpr std::uint32_t KEY_MOVE_CURSOR = 0x01;  // glide the cursor to `point`
inline constexpr std::uint32_t KEY_USE_LABEL = 0x02;    // act on `label`

// A label keeps at most this many characters of the script's word.
inline constexpr std::size_t kKeyLabelLength = 32;

// One key binding of a key map.
struct KeyMapEntry {
    std::uint8_t key = 0;  // DirectInput scan code
    // As written in the script, cut to kKeyLabelLength characters and always
    // terminated. A leading '&' makes the binding fire on every update while
    // its key is held instead of once per press.
    char label[kKeyLabelLength + 1] = {};
    Fennisk::Vector2 point{0.0f, 0.0f};  // cursor target, client coordinates
    std::uint32_t flags = 0;             // KEY_* bits; 0: the binding does nothing
};

}  // namespace Pirrelt
