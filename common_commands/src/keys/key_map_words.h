#pragma once

#include <cstdint>

#include <lorquin/comp_type.h>

namespace Pirrelt {

// The first words of a key map's statements: "SPEED" and the key names, each
// with its DirectInput scan code. "SPEED" carries a value that no key code
// (0-255) can have. Digits, the space bar, ESC and the other keys have no
// name, so a key map cannot bind them. Closed by a null name.
extern const Lorquin::CompType KeyMapWords[];

inline constexpr int kSpeedWord = 256;

// The keys of the usual bindings (DirectInput scan codes).
inline constexpr std::uint8_t kKeyEnter = 0x1C;
inline constexpr std::uint8_t kKeyNumEnter = 0x9C;
inline constexpr std::uint8_t kKeyLeftCtrl = 0x1D;
inline constexpr std::uint8_t kKeyRightCtrl = 0x9D;
inline constexpr std::uint8_t kKeyF1 = 0x3B;

}  // namespace Pirrelt
