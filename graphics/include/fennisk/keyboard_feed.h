#pragma once

// The keyboard as seen by the library: one 256-entry key-down table indexed
// by DirectInput scan code (the key codes of the whole system). The
// program's event path writes it; vynInput::Get reads it once per frame.

#include <cstdint>
#include <string_view>

#include <fennisk/fennisk_export.h>

namespace Fennisk {

inline constexpr int KEY_CODE_COUNT = 256;
inline constexpr std::uint8_t KEY_DOWN_BIT = 0x80;

// The current table: KEY_CODE_COUNT bytes, KEY_DOWN_BIT set while down.
FENNISK_API const std::uint8_t* KeyboardState();

// Sets one key by its code (only the low 8 bits count).
FENNISK_API void SetKeyDown(int key_code, bool down);

// Sets the key at an SDL scancode (SDL_Scancode as int). Scancodes with no
// key code are ignored.
FENNISK_API void SetScancodeDown(int sdl_scancode, bool down);

// The key code of an SDL scancode, 0 when the key has none.
FENNISK_API int KeyCodeFromScancode(int sdl_scancode);

// The key code of a key name as input files and key tables write it: ENTER,
// NUMENTER, UP, DOWN, LEFT, RIGHT, LCTRL, RCTRL, F1..F12, A..Z (ASCII case
// ignored), or a hex code such as 0x1C (0x00..0xFF). -1 for anything else.
FENNISK_API int KeyCodeFromName(std::string_view name);

// Every key up, as the table starts out; tests and fuzz runs start from here.
FENNISK_API void ReleaseAllKeys();

}  // namespace Fennisk
