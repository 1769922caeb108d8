#pragma once

#include <cstdint>

// Written only by the player's window event handling; read by the runner and
// the plug-ins through REQUEST_MOUSE. The layout is part of the plug-in
// interface. x and y are stored as X + (X >> 8) and Y + (Y >> 8).
struct MouseState {
    // Button bytes (left, right): held, and changed since the last render
    // step. 3 is just pressed, 2 held, 1 just released, 0 up.
    static constexpr std::int8_t kButtonChanged = 0x01;
    static constexpr std::int8_t kButtonHeld = 0x02;
    static constexpr std::int8_t kButtonJustPressed = kButtonHeld | kButtonChanged;
    // The wheel byte: turned towards the user, turned away, and Ctrl held
    // alone (no mouse button, no Shift) at the last turn.
    static constexpr std::int8_t kWheelTowardsUser = 0x01;
    static constexpr std::int8_t kWheelAway = 0x02;
    static constexpr std::int8_t kWheelCtrlAlone = 0x04;

    int x;
    int y;
    std::int8_t left;
    std::int8_t right;
    std::int8_t wheel;
};
