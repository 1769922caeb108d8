#include "mouse_input.h"

#include <cstdint>

namespace Quenmoor {
namespace {

constexpr std::int8_t kButtonHeld = 0x02;
constexpr std::int8_t kButtonChanged = 0x01;
constexpr std::int8_t kWheelTowardsUser = 0x01;
constexpr std::int8_t kWheelAway = 0x02;
constexpr std::int8_t kWheelCtrlAlone = 0x04;

std::int8_t& ButtonByte(MouseState& mouse, MouseButton button) {
    return button == MouseButton::Left ? mouse.left : mouse.right;
}

}  // namespace

int EncodeMouseCoordinate(int client_coordinate) {
    auto value = static_cast<std::uint16_t>(client_coordinate);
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
        if (byte & kButtonHeld) {
            return CaptureChange::None;
        }
        byte = kButtonHeld | kButtonChanged;
        return CaptureChange::Capture;
    }
    case WindowEvent::Type::ButtonUp:
        ButtonByte(mouse, event.button) = kButtonChanged;
        return CaptureChange::Release;
    case WindowEvent::Type::Wheel:
        // "Ctrl alone": Ctrl held with no mouse button and no Shift.
        mouse.wheel = event.held == kHeldCtrl ? static_cast<std::int8_t>(mouse.wheel | kWheelCtrlAlone) : 0;
        if (event.wheel_delta == 0) {
            mouse.wheel = 0;
        } else if (event.wheel_delta < 0) {
            mouse.wheel |= kWheelTowardsUser;
        } else {
            mouse.wheel |= kWheelAway;
        }
        return CaptureChange::None;
    default: return CaptureChange::None;
    }
}

void EndMouseFrame(MouseState& mouse) {
    mouse.left &= kButtonHeld;
    mouse.right &= kButtonHeld;
    mouse.wheel &= ~(kWheelTowardsUser | kWheelAway);
}

}  // namespace Quenmoor
