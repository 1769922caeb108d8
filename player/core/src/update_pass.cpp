#include "src/update_pass.h"

#include <lorquin/flag_list.h>
#include <lorquin/shared_state.h>

namespace Quenmoor {

void BeginPass(RequestProc request) {
    std::uint32_t& flags = GetFlagList().flags;
    GetScriptIndex() = nullptr;
    flags &= ~(Lorquin::FLAG_STOP | Lorquin::FLAG_SORT | Lorquin::FLAG_CLICK);

    // Left button 3: pressed since the last render step.
    const MouseState* mouse = request ? static_cast<const MouseState*>(request(REQUEST_MOUSE)) : nullptr;
    const bool fresh_press = mouse && (mouse->left & 0x03) == 0x03;
    if (fresh_press || (flags & (Lorquin::FLAG_WAIT | Lorquin::FLAG_CLICK_NEXT))) {
        flags |= Lorquin::FLAG_CLICK;
        flags &= ~Lorquin::FLAG_CLICK_NEXT;
    }
    flags &= ~Lorquin::FLAG_SKIP;
}

void ClearWait() { GetFlagList().flags &= ~Lorquin::FLAG_WAIT; }

}  // namespace Quenmoor
