/*
 * Turns window mouse events into the MouseState the scripts read, and clears its one-frame states
 * once per render step. ApplyMouseEvent takes each event in turn and tells the caller whether to
 * capture or release the mouse. EndMouseFrame must run once per frame, so that "just pressed",
 * "just released" and the wheel direction each last exactly one frame.
 */
#include "mouse_input.h"

#include <cstdint>

namespace Quenmoor {
namespace {

std::int8_t& ButtonByte(MouseState& mouse, MouseButton button) {
    return button == MouseButton::Left ? mouse.left : mouse.right;
}

}  // namespace

int EncodeMouseCoordinate(int client_coordinate) {
    auto value = static_cast<std::uint16_t>(client_coordinate);
    // Adds the high byte to the low 16 bits: 300 gives 300 + 1 = 301, and -1 wraps to 65535 + 255
    // = 65790.
    return value + (value >> 8);
}

CaptureChange ApplyMouseEvent(MouseState& mouse, const WindowEvent& event) {
    switch (event.type) {
    case WindowEvent::Type::MouseMove:
        mouse.x = EncodeMouseCoordinate(event.x);
        mouse.y = EncodeMouseCoordinate(event.y);
        return CaptureChange::None;
    case WindowEvent::Type::ButtonDown: {
        std::int8_t& byte = ButtonByte(mouse, event.button);
        // A repeated press of a held button neither resets the state nor asks for capture again.
        if (byte & MouseState::kButtonHeld) {
            return CaptureChange::None;
        }
        byte = MouseState::kButtonJustPressed;
        return CaptureChange::Capture;
    }
    case WindowEvent::Type::ButtonUp:
        ButtonByte(mouse, event.button) = MouseState::kButtonChanged;
        return CaptureChange::Release;
    case WindowEvent::Type::Wheel:
        // "Ctrl alone": Ctrl held with no mouse button and no Shift.
        mouse.wheel =
            event.held == kHeldCtrl ? static_cast<std::int8_t>(mouse.wheel | MouseState::kWheelCtrlAlone) : 0;
        // A zero delta also drops the Ctrl bit that was just set.
        if (event.wheel_delta == 0) {
            mouse.wheel = 0;
        } else if (event.wheel_delta < 0) {
            mouse.wheel |= MouseState::kWheelTowardsUser;
        } else {
            mouse.wheel |= MouseState::kWheelAway;
        }
        return CaptureChange::None;
    default: return CaptureChange::None;
    }
}

void EndMouseFrame(MouseState& mouse) {
    mouse.left &= MouseState::kButtonHeld;
    mouse.right &= MouseState::kButtonHeld;
    mouse.wheel &= ~(MouseState::kWheelTowardsUser | MouseState::kWheelAway);
}

}  // namespace Quenmoor
