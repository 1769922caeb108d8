/*
 * Keeps one byte of state per key code, which SetKeyDown and ReleaseAllKeys set and clear and
 * KeyboardState hands out as a raw array, and turns key-map names into those codes.
 */
#include <fennisk/keyboard_feed.h>

#include <algorithm>
#include <array>

#include <lorquin/ascii_case.h>

namespace Fennisk {

namespace {

std::array<std::uint8_t, KEY_CODE_COUNT> g_KeyboardState{};

struct NamedKey {
    const char* name;
    int code;
};

// The key names of the key maps with their codes.
constexpr NamedKey kNamedKeys[] = {
    {"ENTER", 0x1C}, {"NUMENTER", 0x9C}, {"UP", 0xC8},    {"DOWN", 0xD0}, {"LEFT", 0xCB},
    {"RIGHT", 0xCD}, {"LCTRL", 0x1D},    {"RCTRL", 0x9D}, {"F1", 0x3B},   {"F2", 0x3C},
    {"F3", 0x3D},    {"F4", 0x3E},       {"F5", 0x3F},    {"F6", 0x40},   {"F7", 0x41},
    {"F8", 0x42},    {"F9", 0x43},       {"F10", 0x44},   {"F11", 0x57},  {"F12", 0x58},
};

// Letter codes A..Z: key positions of the PC keyboard's letter rows.
constexpr int kLetterCodes[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                  0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                  0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const unsigned char upper = Lorquin::UpperAscii(static_cast<unsigned char>(c));
    if (upper >= 'A' && upper <= 'F') return upper - 'A' + 10;
    return -1;
}

}  // namespace

const std::uint8_t* KeyboardState() { return g_KeyboardState.data(); }

void SetKeyDown(int key_code, bool down) {
    // Only the low byte of key_code picks the entry, and a pressed key stores KEY_DOWN_BIT rather
    // than 1.
    g_KeyboardState[static_cast<std::uint8_t>(key_code)] = down ? KEY_DOWN_BIT : 0;
}

void ReleaseAllKeys() { g_KeyboardState.fill(0); }

// Named keys are tried first with ASCII case ignored, then a single letter, then a hex code;
// anything else, including a lone character that is not a letter, gives -1.
int KeyCodeFromName(std::string_view name) {
    for (const NamedKey& key : kNamedKeys) {
        if (Lorquin::EqualsFolded(name, key.name)) return key.code;
    }
    if (name.size() == 1) {
        const unsigned char letter = Lorquin::UpperAscii(static_cast<unsigned char>(name[0]));
        // Example: "q" folds to 'Q', which is index 16 and code 0x10.
        if (letter >= 'A' && letter <= 'Z') return kLetterCodes[letter - 'A'];
        return -1;
    }
    // Hex codes: "0x" and one or two hex digits.
    if (name.size() >= 3 && name.size() <= 4 && Lorquin::EqualsFolded(name.substr(0, 2), "0x")) {
        int code = 0;
        for (char c : name.substr(2)) {
            const int digit = HexDigit(c);
            if (digit < 0) return -1;
            // Example: "0x1C" gives 1, then 1 * 16 + 12 = 28; "0x" alone is too short for this
            // branch and gives -1.
            code = code * 16 + digit;
        }
        return code;
    }
    return -1;
}

}  // namespace Fennisk
