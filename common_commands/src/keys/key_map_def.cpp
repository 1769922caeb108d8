/*
 * Gives KEYMAPDEF its preset bindings from a fixed table at construction. Each one is a label-only
 * binding that goes through Define, so script blocks can later overwrite it by key.
 */
#include "keys/key_map_def.h"

#include <cstring>

#include "keys/key_map_words.h"
#include "plugin/object_factories.h"

namespace Pirrelt {

namespace {

struct PresetBinding {
    std::uint8_t key;
    const char* label;
};

const PresetBinding kPresets[] = {
    {kKeyEnter, "CLICK"},     {kKeyNumEnter, "CLICK"}, {kKeyLeftCtrl, "&SKIP"},
    {kKeyRightCtrl, "&SKIP"}, {kKeyF1, "SCREEN"},
};

}  // namespace

KeyMapDef::KeyMapDef() {
    for (const PresetBinding& preset : kPresets) {
        KeyMapEntry entry;
        entry.key = preset.key;
        std::strncpy(entry.label, preset.label, kKeyLabelLength);
        // The presets never glide the cursor, so only KEY_USE_LABEL is set. This nonzero flag is
        // what lets Define append each preset and register its key.
        entry.flags = KEY_USE_LABEL;
        Define(entry);
    }
}

}  // namespace Pirrelt

extern "C" Lorquin::vynDefault* CreateKeyMapDef() { return new Pirrelt::KeyMapDef; }
