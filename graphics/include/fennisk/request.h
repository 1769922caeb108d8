#pragma once
// The host request protocol: the libraries keep no window, device, keyboard
// or screen size of their own; they ask the player's request function for
// them at every use.

#include <cstdint>

extern "C" {
// Takes a request code, returns the answer (or null for the command codes).
typedef void* (*RequestProc)(int code);
}

enum RequestCode : int {
    REQUEST_DEVICE = 0,         // Fennisk::RenderDevice* (null while no vynDevice exists)
    REQUEST_INPUT = 1,          // Fennisk::vynInput*
    REQUEST_INSTANCE = 2,       // the program's instance (opaque)
    REQUEST_WINDOW = 3,         // the main window (opaque platform window)
    REQUEST_WIDTH = 4,          // int* to the screen width (640)
    REQUEST_HEIGHT = 5,         // int* to the screen height (480)
    REQUEST_MOUSE = 6,          // MouseState*
    REQUEST_CREATE = 7,         // install Request, create the device (windowed) and the keyboard reader
    REQUEST_DESTROY = 8,        // delete the keyboard reader, then the device
    REQUEST_BEGIN_DRAW = 9,     // unbind texture stage 0, clear the one-frame mouse bits
    REQUEST_TOGGLE_SCREEN = 10  // flip windowed / full screen, then release and reset the device
};

// Written only by the player's window event handling. Button bytes: bit 0x02
// held, bit 0x01 changed since the last render step (3 just pressed, 2 held,
// 1 just released, 0 up). Wheel: 0x01 towards the user, 0x02 away, 0x04 with
// Ctrl alone held. x and y are stored as X + (X >> 8) and Y + (Y >> 8).
struct MouseState {
    int x;
    int y;
    int8_t left;
    int8_t right;
    int8_t wheel;
};
