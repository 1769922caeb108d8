#pragma once

#include "keys/key_map.h"

namespace Pirrelt {

// KEYMAPDEF: a key map that starts with the usual bindings: Enter and the
// keypad Enter click, either Ctrl key held skips, F1 switches between
// windowed and full-screen presentation. Its blocks can redefine them like
// any other binding.
class KeyMapDef : public KeyMap {
public:
    KeyMapDef();
    ~KeyMapDef() override = default;
};

}  // namespace Pirrelt
