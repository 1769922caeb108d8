/*
 * Polls the keyboard and keeps an 8-bit history for each key added, shifted left once per
 * successful poll, with bit 0 the latest state and bit 1 the one before.
 */
#include <fennisk/vyn_input.h>

#include <algorithm>

#include <fennisk/keyboard_feed.h>

namespace Fennisk {

vynInput::vynInput() = default;

void vynInput::Get() {
    // A poll while the host's window has no focus fails: the histories keep
    // their values until a poll succeeds.
    if (!acquired_) return;
    std::copy(KeyboardState(), KeyboardState() + KEY_CODE_COUNT, state_);
    for (auto& [key, history] : keys_) {
        history = static_cast<std::uint8_t>((history << 1) | ((state_[key] & KEY_DOWN_BIT) ? 1 : 0));
    }
}

bool vynInput::GetKey(int key) const {
    const auto found = keys_.find(static_cast<std::uint8_t>(key));
    return found != keys_.end() && (found->second & 0x01) != 0;
}

// Bits 01 mean pressed at this poll but not the last; GetKeyUp's 10 means the reverse.
bool vynInput::GetKeyDown(int key) const {
    const auto found = keys_.find(static_cast<std::uint8_t>(key));
    return found != keys_.end() && (found->second & 0x03) == 0x01;
}

bool vynInput::GetKeyUp(int key) const {
    const auto found = keys_.find(static_cast<std::uint8_t>(key));
    return found != keys_.end() && (found->second & 0x03) == 0x02;
}

// emplace keeps the existing history when a key is added twice.
void vynInput::AddKey(int key) { keys_.emplace(static_cast<std::uint8_t>(key), 0); }

void vynInput::ClearKey() { keys_.clear(); }

}  // namespace Fennisk
