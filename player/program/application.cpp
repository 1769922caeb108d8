#include "application.h"

#include <fennisk/render_device.h>
#include <quenmoor_host/request_answers.h>

#include "host_requests.h"

namespace Quenmoor {

void Application::Render() {
    // Unbinds stage 0 and ends the mouse's one-frame states, so that a press
    // is seen by every pass of exactly one frame.
    AnswerRequest(REQUEST_BEGIN_DRAW);
    Fennisk::RenderDevice* device = AskHost<REQUEST_DEVICE>(&AnswerRequest);
    if (!device || !device->BeginScene()) {
        return;
    }
    device->Clear(0xFF000000);
    device->BeginSprite();
    Draw();
    device->EndSprite();
    device->EndScene();
    // A signal ended the drawing half way: the run ends without showing it.
    if (Interrupted()) return;
    device->Present();
}

}  // namespace Quenmoor
