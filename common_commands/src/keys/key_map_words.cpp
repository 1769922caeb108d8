#include "keys/key_map_words.h"

namespace Pirrelt {

// Codes after DirectInput's keyboard scan code list (the DIK_ values): the
// keypad Enter and the right Ctrl are the extended (0x80) forms of Enter and
// the left Ctrl.
const Lorquin::CompType KeyMapWords[] = {
    {"SPEED", kSpeedWord},
    {"ENTER", kKeyEnter},
    {"NUMENTER", kKeyNumEnter},
    {"UP", 0xC8},
    {"DOWN", 0xD0},
    {"LEFT", 0xCB},
    {"RIGHT", 0xCD},
    {"LCTRL", kKeyLeftCtrl},
    {"RCTRL", kKeyRightCtrl},
    {"F1", kKeyF1},
    {"F2", 0x3C},
    {"F3", 0x3D},
    {"F4", 0x3E},
    {"F5", 0x3F},
    {"F6", 0x40},
    {"F7", 0x41},
    {"F8", 0x42},
    {"F9", 0x43},
    {"F10", 0x44},
    {"F11", 0x57},
    {"F12", 0x58},
    {"A", 0x1E},
    {"B", 0x30},
    {"C", 0x2E},
    {"D", 0x20},
    {"E", 0x12},
    {"F", 0x21},
    {"G", 0x22},
    {"H", 0x23},
    {"I", 0x17},
    {"J", 0x24},
    {"K", 0x25},
    {"L", 0x26},
    {"M", 0x32},
    {"N", 0x31},
    {"O", 0x18},
    {"P", 0x19},
    {"Q", 0x10},
    {"R", 0x13},
    {"S", 0x1F},
    {"T", 0x14},
    {"U", 0x16},
    {"V", 0x2F},
    {"W", 0x11},
    {"X", 0x2D},
    {"Y", 0x15},
    {"Z", 0x2C},
    {nullptr, 0},
};

}  // namespace Pirrelt
