#pragma once

#include <cstdint>

namespace Quenmoor {

// Which mouse button an event is about; the player tracks only these two.
enum class MouseButton : std::uint8_t { Left, Right };

// The held keys and buttons at the time of a wheel event, one bit each.
inline constexpr unsigned kHeldLeftButton = 0x01;
inline constexpr unsigned kHeldRightButton = 0x02;
inline constexpr unsigned kHeldShift = 0x04;
inline constexpr unsigned kHeldCtrl = 0x08;
inline constexpr unsigned kHeldMiddleButton = 0x10;
inline constexpr unsigned kHeldExtraButton1 = 0x20;
inline constexpr unsigned kHeldExtraButton2 = 0x40;

// One input event of the main window, as the platform layer (or the replay
// of an input file) delivers it. Key events carry DirectInput scan codes so
// that everything above the platform speaks one key code.
struct WindowEvent {
    enum class Type : std::uint8_t {
        Activate,    // the window got the keyboard focus
        Deactivate,  // the window lost it
        MouseMove,   // x, y: client coordinates (may lie outside while captured)
        ButtonDown,  // button
        ButtonUp,    // button
        Wheel,       // wheel_delta, held
        KeyDown,     // key
        KeyUp,       // key
        Close,       // the user closed the window (or asked the program to end)
    };

    Type type = Type::Close;
    int x = 0;
    int y = 0;
    MouseButton button = MouseButton::Left;
    int wheel_delta = 0;  // > 0 rolled away from the user, < 0 towards the user
    unsigned held = 0;    // kHeld* bits
    std::uint8_t key = 0;
    // A move the game itself asked for (a key map's glide moving the cursor),
    // not one of the real pointer.
    bool placed_by_game = false;

    static WindowEvent MouseMove(int x, int y) {
        WindowEvent event{Type::MouseMove};
        event.x = x;
        event.y = y;
        return event;
    }
    static WindowEvent Button(Type type, MouseButton button) {
        WindowEvent event{type};
        event.button = button;
        return event;
    }
    static WindowEvent Wheel(int delta, unsigned held) {
        WindowEvent event{Type::Wheel};
        event.wheel_delta = delta;
        event.held = held;
        return event;
    }
    static WindowEvent Key(Type type, std::uint8_t key) {
        WindowEvent event{type};
        event.key = key;
        return event;
    }

    bool IsKey() const { return type == Type::KeyDown || type == Type::KeyUp; }
    // A move, press or wheel turn of the real pointer.
    bool IsRealPointer() const {
        if (placed_by_game) return false;
        return type == Type::MouseMove || type == Type::ButtonDown || type == Type::ButtonUp ||
               type == Type::Wheel;
    }
};

}  // namespace Quenmoor
