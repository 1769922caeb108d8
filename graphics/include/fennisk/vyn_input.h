#pragma once

#include <cstdint>
#include <map>

#include <fennisk/fennisk_export.h>

namespace Fennisk {

// The one keyboard reader: polls the key-down table (keyboard_feed.h) once
// per frame and keeps, for each registered key code, the key's state over
// the last eight polls (bit 0 the last poll, bit 7 eight polls back).
class FENNISK_API vynInput {
public:
    vynInput();

    // The host's window gained or lost the focus. While stopped, polls fail
    // and every history keeps its value.
    void Start() { acquired_ = true; }
    void Stop() { acquired_ = false; }

    // One poll: shifts every registered key's history and adds its state.
    void Get();

    // Only the low 8 bits of `key` count; keys never registered read false.
    bool GetKey(int key) const;      // down at the last poll
    bool GetKeyDown(int key) const;  // went down between the last two polls
    bool GetKeyUp(int key) const;    // went up between the last two polls
    // Registers a key with an empty history; a registered key keeps its own.
    void AddKey(int key);
    void ClearKey();

private:
    std::map<std::uint8_t, std::uint8_t> keys_;
    std::uint8_t state_[256] = {};
    bool acquired_ = true;
};

}  // namespace Fennisk
