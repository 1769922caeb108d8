#pragma once

#include <fennisk/quad_vertex.h>
#include <fennisk/set_request.h>
#include <quenmoor_host/request_answers.h>

namespace Pirrelt {

// The screen's size as the host gives it. A host that has no answer yet (or
// answers nothing) gives 0 x 0: objects then cover nothing instead of
// reading through a null answer.
inline Fennisk::Vector2 HostScreenSize() {
    const RequestProc request = Fennisk::InstalledRequest();
    const int* width = AskHost<REQUEST_WIDTH>(request);
    const int* height = AskHost<REQUEST_HEIGHT>(request);
    return {width ? static_cast<float>(*width) : 0.0f, height ? static_cast<float>(*height) : 0.0f};
}

}  // namespace Pirrelt
