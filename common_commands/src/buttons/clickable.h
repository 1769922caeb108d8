#pragma once

#include <cstddef>
#include <cstring>

#include <fennisk/set_request.h>
#include <lorquin/decode_text.h>
#include <lorquin/flag_list.h>
#include <lorquin/shared_state.h>
#include <lorquin/vyn_decode.h>
#include <quenmoor_host/request_answers.h>

#include "buttons/hit_rect.h"
#include "base/object_base.h"
#include "shared/plugin_globals.h"

namespace Pirrelt {

// The button protocol, appended to any object class B (an ObjectBase): in
// every update pass the button tests the mouse against its rectangle and
// asks the player for a jump to one of its two labels, `link` on a click
// (or, for "!click", while a skip is in force) and `on_mouse` while the
// cursor rests on it.
//
// A button never jumps itself: it hands the player the address of its own
// label buffer with SetScriptIndex, and the player reads the text after the
// update passes. The buffer therefore has to stay where it is until then;
// containers keep their button items at fixed addresses for that reason.
template <class B> class Clickable : public B {
public:
    // Labels hold at most 31 characters and their terminator.
    static constexpr std::size_t kLabelSize = 32;

    Clickable() {
        std::memset(link, 0, sizeof link);
        std::memset(on_mouse, 0, sizeof on_mouse);
    }

    // A button going away must not leave the player a label pointer into
    // its own storage.
    ~Clickable() override {
        char*& pending = GetScriptIndex();
        if (pending == link || pending == on_mouse) pending = nullptr;
    }

    // The hit test uses the position and size as they stand before this
    // pass moves the tracks. The button's own work never makes it busy.
    bool Update() override {
        const Vector2 place = this->GetPos();
        const Vector2 extent = this->GetSize();
        const HitRect rect{place.x, place.y, place.x + extent.x, place.y + extent.y};
        // A host with no mouse to give (not ready yet) leaves the button
        // unhovered.
        const MouseState* state = AskHost<REQUEST_MOUSE>(Fennisk::InstalledRequest());
        const int mouse[2] = {state ? state->x : 0, state ? state->y : 0};
        if (state && !g_MouseOwned && HitTest(rect, mouse)) {
            // Runs before `hovered` is set, so it sees whether the button
            // had the mouse in the previous pass.
            OnMouseOver();
            hovered = true;
            g_MouseOwned = true;
        } else {
            OnMouseOut();
            hovered = false;
        }
        return B::Update();
    }

    // B's sub-commands first, then "link" and "on_mouse" with an optional
    // label, taken as written (no variables): a missing label clears it.
    bool Decode(char* word, Lorquin::vynDecode& script) override {
        if (B::Decode(word, script)) return true;
        if (Lorquin::DecodeText::comp(word, "link")) {
            CopyLabel(link, script.word());
            return true;
        }
        if (Lorquin::DecodeText::comp(word, "on_mouse")) {
            CopyLabel(on_mouse, script.word());
            return true;
        }
        return false;
    }

    // The cursor is over the button and no earlier button took it.
    virtual void OnMouseOver() {
        const std::uint32_t flags = GetFlagList().flags;
        // A click pass asks for `link` or for nothing, even with an
        // `on_mouse` label.
        if (flags & Lorquin::FLAG_CLICK) {
            if (link[0] != '\0') SetScriptIndex(link);
            return;
        }
        // A skip lets the script run on past a button that only waits.
        if ((flags & Lorquin::FLAG_SKIP) && Lorquin::DecodeText::comp(link, "!click")) {
            SetScriptIndex(link);
            return;
        }
        // Resting counts from the second pass in a row.
        if (on_mouse[0] != '\0' && hovered) SetScriptIndex(on_mouse);
    }

    // The cursor is elsewhere, or an earlier button took it.
    virtual void OnMouseOut() {}

    const char* Link() const { return link; }
    const char* OnMouseLabel() const { return on_mouse; }
    bool Hovered() const { return hovered; }

protected:
    char link[kLabelSize];
    char on_mouse[kLabelSize];
    bool hovered = false;

private:
    static void CopyLabel(char (&label)[kLabelSize], const char* word) {
        std::memset(label, 0, sizeof label);
        if (word != nullptr) std::strncpy(label, word, kLabelSize - 1);
    }
};

}  // namespace Pirrelt
