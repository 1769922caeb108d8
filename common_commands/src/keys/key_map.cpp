#include "keys/key_map.h"

#include <climits>
#include <cstring>

#include <fennisk/set_request.h>
#include <fennisk/vyn_input.h>
#include <lorquin/decode_text.h>
#include <lorquin/flag_list.h>
#include <lorquin/shared_state.h>
#include <lorquin/vyn_decode.h>
#include <quenmoor_host/request_answers.h>

#include "keys/cursor_placement.h"
#include "keys/key_map_words.h"
#include "plugin/object_factories.h"

namespace Pirrelt {

namespace {

using Lorquin::DecodeText;

// The label's words are read past one leading '&', the "while held" mark.
const char* WithoutHoldMark(const char* label) { return label[0] == '&' ? label + 1 : label; }

// Cursor coordinates are whole pixels, cut towards zero. A point at the
// very ends of the int range pins there instead of overflowing.
int TruncateToInt(float value) {
    if (value <= static_cast<float>(INT_MIN)) return INT_MIN;
    if (value >= static_cast<float>(INT_MAX)) return INT_MAX;
    return static_cast<int>(value);
}

Fennisk::vynInput* Keyboard() { return AskHost<REQUEST_INPUT>(Fennisk::InstalledRequest()); }

}  // namespace

KeyMap::~KeyMap() {
    // The player may still hold a pending jump to one of these labels.
    char*& pending = GetScriptIndex();
    for (KeyMapEntry& entry : bindings) {
        if (pending == entry.label) pending = nullptr;
    }
}

bool KeyMap::Update() {
    if (action == 0)
        Fire();
    else
        CarryOut();
    return false;
}

void KeyMap::Draw() {}

bool KeyMap::Decode(char* word, Lorquin::vynDecode& script) {
    if (ObjectBase::Decode(word, script)) return true;
    const int code = DecodeText::comp(word, KeyMapWords);
    if (code < 0) return false;
    if (code == kSpeedWord) {
        speed = ATOI(script.word());
        return true;
    }
    // A key name alone binds nothing and leaves an existing binding as it is.
    const char* name = script.word();
    if (name == nullptr) return true;
    KeyMapEntry entry;
    entry.key = static_cast<std::uint8_t>(code);
    std::strncpy(entry.label, name, kKeyLabelLength);
    if (!DecodeText::comp(WithoutHoldMark(entry.label), "NULL")) entry.flags |= KEY_USE_LABEL;
    if (const char* x = script.word()) {
        const char* y = script.word();  // a missing y counts 0
        entry.point = {static_cast<float>(ATOI(x)), static_cast<float>(ATOI(y))};
        entry.flags |= KEY_MOVE_CURSOR;
    }
    Define(entry);
    return true;
}

void KeyMap::Define(const KeyMapEntry& entry) {
    for (KeyMapEntry& binding : bindings) {
        if (binding.key == entry.key) {
            binding = entry;
            return;
        }
    }
    if (entry.flags == 0) return;
    bindings.push_back(entry);
    if (Fennisk::vynInput* keyboard = Keyboard()) keyboard->AddKey(entry.key);
}

void KeyMap::Fire() {
    // A host with no keyboard to give (not ready yet) fires nothing.
    const Fennisk::vynInput* keyboard = Keyboard();
    if (keyboard == nullptr) return;
    for (KeyMapEntry& binding : bindings) {
        const bool fired =
            binding.label[0] == '&' ? keyboard->GetKey(binding.key) : keyboard->GetKeyDown(binding.key);
        if (!fired) continue;
        // The first binding that fires ends the walk, even one that does
        // nothing.
        action = binding.flags;
        target = binding.point;
        // Without a mouse to start from, the glide starts at its target.
        const MouseState* mouse = AskHost<REQUEST_MOUSE>(Fennisk::InstalledRequest());
        start = mouse ? Vector2{static_cast<float>(mouse->x), static_cast<float>(mouse->y)} : target;
        label = binding.label;
        // Without a glide the action follows at the next call.
        if (action == KEY_USE_LABEL) counter = speed;
        return;
    }
}

void KeyMap::CarryOut() {
    if (counter < speed) {
        // counter starts at 0 and stays below speed here, so speed > 0.
        if (action & KEY_MOVE_CURSOR) {
            const float t = static_cast<float>(counter) / static_cast<float>(speed);
            MoveCursor({start.x + (target.x - start.x) * t, start.y + (target.y - start.y) * t});
        }
        ++counter;
        return;
    }
    if (action & KEY_MOVE_CURSOR) MoveCursor(target);
    if (action & KEY_USE_LABEL) ActOnLabel();
    action = 0;
    counter = 0;
    label = nullptr;
}

void KeyMap::MoveCursor(const Vector2& point) const {
    PlaceCursor(AskHost<REQUEST_WINDOW>(Fennisk::InstalledRequest()), TruncateToInt(point.x),
                TruncateToInt(point.y));
}

void KeyMap::ActOnLabel() {
    const char* word = WithoutHoldMark(label);
    std::uint32_t& flags = GetFlagList().flags;
    if (DecodeText::comp(word, "SCREEN")) {
        if (const RequestProc request = Fennisk::InstalledRequest()) request(REQUEST_TOGGLE_SCREEN);
    } else if (DecodeText::comp(word, "SKIP")) {
        flags |= Lorquin::FLAG_SKIP;
    } else if (DecodeText::comp(word, "CLICK")) {
        flags |= Lorquin::FLAG_CLICK_NEXT;
    } else {
        // The jump goes to the label as written, '&' included.
        SetScriptIndex(label);
    }
}

}  // namespace Pirrelt

extern "C" Lorquin::vynDefault* CreateKeyMap() { return new Pirrelt::KeyMap; }
