/*
 * Serves the host request protocol from the one HostState registered by AnswerRequestsFrom. A
 * query code returns a pointer into that state. A command code acts on the state and returns null.
 */
#include "host_requests.h"

#include <fennisk/set_request.h>

#include "host_state.h"
#include "mouse_input.h"

namespace Quenmoor {

namespace {

// Null until AnswerRequestsFrom is given a state, and again after it is given null; while null,
// every request answers null.
HostState* g_ServedHost = nullptr;

void CreateDeviceAndInput(HostState& host) {
    // Installed first: the device and keyboard constructors already ask for
    // the window and the screen size.
    RequestProc request = &AnswerRequest;
    // Installed before any constructor runs, because the device and keyboard constructors ask for
    // the window and the screen size.
    Fennisk::SetRequest(request);
    // Whatever device and input existed before are replaced by the new ones.
    host.device = host.device_maker ? host.device_maker() : std::make_unique<Fennisk::vynDevice>(true);
    host.input = std::make_unique<Fennisk::vynInput>();
}

void DestroyDeviceAndInput(HostState& host) {
    // The keyboard reader goes first, then the device; a repeated request
    // finds nothing left.
    host.input.reset();
    host.device.reset();
}

void BeginDraw(HostState& host) {
    if (host.device && host.device->device) {
        host.device->device->SetTexture(nullptr);
    }
    EndMouseFrame(host.mouse);
}

void ToggleScreen(HostState& host) {
    if (!host.device) {
        return;
    }
    // Flips the windowed flag, then releases and resets the device so the new mode takes effect.
    host.device->windowed = !host.device->windowed;
    host.device->Release();
    host.device->Reset();
}

}  // namespace

void AnswerRequestsFrom(HostState* host) { g_ServedHost = host; }

void* AnswerRequest(int code) {
    if (!g_ServedHost) {
        return nullptr;
    }
    HostState& host = *g_ServedHost;
    switch (code) {
    // Device and input pointers stay valid only until the next create or destroy command.
    case REQUEST_DEVICE: return host.device ? host.device->device.get() : nullptr;
    case REQUEST_INPUT: return host.input.get();
    case REQUEST_INSTANCE: return host.instance;
    case REQUEST_WINDOW: return host.window;
    case REQUEST_WIDTH: return &host.screen_width;
    case REQUEST_HEIGHT: return &host.screen_height;
    case REQUEST_MOUSE: return &host.mouse;
    case REQUEST_CREATE: CreateDeviceAndInput(host); return nullptr;
    case REQUEST_DESTROY: DestroyDeviceAndInput(host); return nullptr;
    case REQUEST_BEGIN_DRAW: BeginDraw(host); return nullptr;
    case REQUEST_TOGGLE_SCREEN: ToggleScreen(host); return nullptr;
    default: return nullptr;
    }
}

}  // namespace Quenmoor
