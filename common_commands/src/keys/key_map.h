#pragma once

#include <cstdint>
#include <list>

#include "keys/key_map_entry.h"
#include "base/object_base.h"

namespace Pirrelt {

// KEYMAP: turns keys into what the mouse and buttons produce: a click for
// the next update pass, a skip, a switch between windowed and full-screen
// presentation, or a jump to a script label, optionally after a glide of the
// cursor to a point of the window. The bindings come from the object's
// blocks:
//   SPEED n               glide length in update calls
//   KEY label [x y]       binds KEY (ENTER, NUMENTER, UP, DOWN, LEFT, RIGHT,
//                         LCTRL, RCTRL, F1-F12, A-Z) to label: SCREEN, SKIP,
//                         CLICK, NULL (nothing) or a script label; with x y
//                         the cursor glides there first
// A key fires when it goes down, or at every update while held when its
// label begins with '&'. The action follows at a later update, never in the
// one that saw the key; while one binding is carried out, no key is looked
// at. A key map never keeps the player busy and draws nothing.
class KeyMap : public ObjectBase {
public:
    KeyMap() = default;
    ~KeyMap() override;

    bool Update() override;
    void Draw() override;
    bool Decode(char* word, Lorquin::vynDecode& script) override;

protected:
    // Sets the binding of entry.key: an existing binding is overwritten in
    // its place (a switched-off binding stays listed); a new one is appended
    // and its key registered with the keyboard reader, unless it does
    // nothing.
    void Define(const KeyMapEntry& entry);

    std::uint32_t action = 0;    // 0 idle, else the flags of the binding being carried out
    Vector2 start{0.0f, 0.0f};   // mouse position when the binding fired
    Vector2 target{0.0f, 0.0f};  // the binding's point
    // The label of the binding being carried out. The player's pending jump
    // borrows it without a copy, which is why bindings are never removed and
    // live in a list: their labels keep their addresses for the map's life.
    char* label = nullptr;
    int counter = 0;                  // glide step
    int speed = 0;                    // glide length in update calls
    std::list<KeyMapEntry> bindings;  // in the order their keys were first defined

private:
    // Idle: the first binding whose key fires becomes the action.
    void Fire();
    // One step of the action: a glide step, or the cursor on the target and
    // the label's action, after which the map is idle again.
    void CarryOut();
    void MoveCursor(const Vector2& point) const;
    void ActOnLabel();
};

}  // namespace Pirrelt
