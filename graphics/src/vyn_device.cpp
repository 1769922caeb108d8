#include <fennisk/vyn_device.h>

#include <string>

#include <fennisk/set_request.h>
#include <lorquin/os/message.h>
#include <quenmoor_host/request_answers.h>

#include "platform/sdl/sdl_gl_surface.h"
#include "platform/sdl/sdl_window.h"
#include "src/messages.h"
#include "src/window_placement.h"

namespace Fennisk {

namespace {

int SideOrZero(const int* side) { return side != nullptr ? *side : 0; }

}  // namespace

vynDevice::vynDevice(bool start_windowed) : windowed(start_windowed) {
    void* window = AskHost<REQUEST_WINDOW>(InstalledRequest());
    // When the desktop format cannot be read, the context is tried all the
    // same: whether it can be made is what decides.
    if (const auto desktop = QueryDesktopFormat(window);
        desktop && !IsUsableDesktopFormat(desktop->bits_per_pixel, desktop->indexed)) {
        Lorquin::ShowMessage(kDesktopTooFewColoursMessage, nullptr);
        return;
    }
    std::string why;
    device = CreateWindowRenderDevice(window, SideOrZero(AskHost<REQUEST_WIDTH>(InstalledRequest())),
                                      SideOrZero(AskHost<REQUEST_HEIGHT>(InstalledRequest())), why);
    if (!device) {
        // One report: the message, and beside it on stderr why every
        // attempt failed (unless the failure was said where it happened).
        Lorquin::ShowMessage(kDeviceCreationFailedMessage, nullptr);
        if (!why.empty()) Lorquin::TellOnStderr("the drawing device cannot be made: %s", why.c_str());
        return;
    }
    if (!windowed && !device->Reset(false)) windowed = true;
    InitState();
}

vynDevice::vynDevice(std::unique_ptr<RenderDevice> render_device, bool start_windowed)
    : device(std::move(render_device)), windowed(start_windowed) {
    InitState();
}

vynDevice::~vynDevice() = default;

void vynDevice::Release() {
    // The OpenGL device keeps nothing that depends on the presentation mode:
    // its context, back buffer and textures all survive the switch, so there
    // is nothing to drop before Reset.
}

void vynDevice::Reset() {
    if (!device) return;
    if (!device->Reset(windowed)) {
        Lorquin::TellOnStderr("the presentation stays %s", windowed ? "full screen" : "windowed");
        windowed = !windowed;
    }
    InitState();
}

void vynDevice::InitState() {
    if (device) device->InitState();
}

}  // namespace Fennisk
