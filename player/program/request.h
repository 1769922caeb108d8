#pragma once

#include <functional>
#include <memory>

#include <fennisk/vyn_device.h>
#include <fennisk/vyn_input.h>
#include <quenmoor_host/mouse_state.h>

namespace Quenmoor {

// The state behind the answers of the request function; all of it belongs
// to the program.
extern std::unique_ptr<Fennisk::vynDevice> g_Device;  // made by REQUEST_CREATE, gone after REQUEST_DESTROY
extern std::unique_ptr<Fennisk::vynInput> g_Input;    // made and dropped with the device
extern void* g_hInstance;                             // the program instance, once the window exists
extern void* g_hWnd;                                  // the main window, once it exists
extern int g_ScreenWidth;                             // 640, never changed
extern int g_ScreenHeight;                            // 480, never changed
extern MouseState g_Mouse;                            // written by the window's event handling

// Makes the device for REQUEST_CREATE. The program uses the real one; tests
// install a maker that wraps a recording device.
using DeviceMaker = std::function<std::unique_ptr<Fennisk::vynDevice>()>;
void SetDeviceMaker(DeviceMaker maker);

}  // namespace Quenmoor

// The host request function handed to the libraries and the plug-ins:
// answers the device, keyboard reader, instance, window, screen size and
// mouse, and carries out the create, destroy, begin-draw and screen-switch
// commands. Unknown codes yield null.
extern "C" void* Request(int code);
