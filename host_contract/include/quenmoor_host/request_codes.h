#pragma once
// The host request protocol: the libraries and the plug-ins keep no window,
// device, keyboard or screen size of their own; they ask the player's
// request function for them at every use. The numbers are part of the
// plug-in interface and never change.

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
    REQUEST_CREATE = 7,         // install the request function; make the device (windowed) and keyboard
    REQUEST_DESTROY = 8,        // delete the keyboard reader, then the device
    REQUEST_BEGIN_DRAW = 9,     // unbind texture stage 0, clear the one-frame mouse bits
    REQUEST_TOGGLE_SCREEN = 10  // flip windowed / full screen, then release and reset the device
};
