#pragma once

#include <functional>
#include <memory>

#include <fennisk/vyn_device.h>
#include <fennisk/vyn_input.h>
#include <quenmoor_host/mouse_state.h>

namespace Quenmoor {

// Makes the device for REQUEST_CREATE. The program uses the real one; tests
// install a maker that wraps a recording device.
using DeviceMaker = std::function<std::unique_ptr<Fennisk::vynDevice>()>;

// Everything the program keeps for the libraries and the plug-ins: the state
// behind the answers of the request function, the mouse the window's events
// write and the window NAME retitles. Whoever runs the program owns it and
// hands it to the Program; nothing else holds any of it.
struct HostState {
    // Members are destroyed in reverse order: the keyboard reader before the
    // device, as REQUEST_DESTROY does.
    std::unique_ptr<Fennisk::vynDevice> device;  // made by REQUEST_CREATE, gone after REQUEST_DESTROY
    std::unique_ptr<Fennisk::vynInput> input;    // made and dropped with the device
    void* instance = nullptr;                    // the program instance, once the window exists
    void* window = nullptr;                      // the main window, once it exists
    int screen_width = 640;                      // never changed
    int screen_height = 480;                     // never changed
    MouseState mouse{};                          // written by the window's event handling
    DeviceMaker device_maker;                    // empty: the real device
};

}  // namespace Quenmoor
