#include "application.h"

#include <fennisk/render_device.h>

#include "request.h"

namespace Quenmoor {

void Application::Render() {
    // Unbinds stage 0 and ends the mouse's one-frame states, so that a press
    // is seen by every pass of exactly one frame.
    ::Request(REQUEST_BEGIN_DRAW);
    auto* device = static_cast<Fennisk::RenderDevice*>(::Request(REQUEST_DEVICE));
    if (!device || !device->BeginScene()) {
        return;
    }
    device->Clear(0xFF000000);
    device->BeginSprite();
    Draw();
    device->EndSprite();
    device->EndScene();
    device->Present();
}

}  // namespace Quenmoor
