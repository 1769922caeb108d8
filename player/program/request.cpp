/*
 * Holds the global device, keyboard reader, window handles, fixed screen size and mouse state that
 * the extern "C" Request function hands out by code. The same function carries out the create,
 * destroy, begin-draw and screen-switch commands. Before REQUEST_CREATE, and again after
 * REQUEST_DESTROY, the device and input codes answer null. Unknown codes also answer null.
 */
#include "request.h"

#include <fennisk/set_request.h>

#include "mouse_input.h"

namespace Quenmoor {

std::unique_ptr<Fennisk::vynDevice> g_Device;
std::unique_ptr<Fennisk::vynInput> g_Input;
void* g_hInstance = nullptr;
void* g_hWnd = nullptr;
int g_ScreenWidth = 640;
int g_ScreenHeight = 480;
MouseState g_Mouse{};

namespace {

DeviceMaker g_DeviceMaker;

void CreateDeviceAndInput() {
    // Installed first: the device and keyboard constructors already ask for
    // the window and the screen size.
    RequestProc request = &Request;
    Fennisk::SetRequest(request);
    // A maker installed through SetDeviceMaker takes the place of the default device built here.
    g_Device = g_DeviceMaker ? g_DeviceMaker() : std::make_unique<Fennisk::vynDevice>(true);
    g_Input = std::make_unique<Fennisk::vynInput>();
}

void DestroyDeviceAndInput() {
    // The keyboard reader goes first, then the device; a repeated request
    // finds nothing left.
    g_Input.reset();
    g_Device.reset();
}

void BeginDraw() {
    if (g_Device && g_Device->device) {
        g_Device->device->SetTexture(nullptr);
    }
    EndMouseFrame(g_Mouse);
}

void ToggleScreen() {
    if (!g_Device) {
        return;
    }
    // The flag flips before Release and Reset, so the device is rebuilt after the mode has
    // changed.
    g_Device->windowed = !g_Device->windowed;
    g_Device->Release();
    g_Device->Reset();
}

}  // namespace

void SetDeviceMaker(DeviceMaker maker) { g_DeviceMaker = std::move(maker); }

}  // namespace Quenmoor

extern "C" void* Request(int code) {
    using namespace Quenmoor;
    switch (code) {
    // Answers null rather than a dangling pointer once the device is gone.
    case REQUEST_DEVICE: return g_Device ? g_Device->device.get() : nullptr;
    case REQUEST_INPUT: return g_Input.get();
    case REQUEST_INSTANCE: return g_hInstance;
    case REQUEST_WINDOW: return g_hWnd;
    // Pointers to the ints, not their values, so a caller reads whatever the globals hold when it
    // looks.
    case REQUEST_WIDTH: return &g_ScreenWidth;
    case REQUEST_HEIGHT: return &g_ScreenHeight;
    case REQUEST_MOUSE: return &g_Mouse;
    case REQUEST_CREATE: CreateDeviceAndInput(); return nullptr;
    case REQUEST_DESTROY: DestroyDeviceAndInput(); return nullptr;
    case REQUEST_BEGIN_DRAW: BeginDraw(); return nullptr;
    case REQUEST_TOGGLE_SCREEN: ToggleScreen(); return nullptr;
    default: return nullptr;
    }
}
