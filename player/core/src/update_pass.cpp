/*
 * Prepares the shared flag word and the pending jump for each update pass, and ends wait once a
 * pending jump is taken.
 */
#include "src/update_pass.h"

#include <lorquin/flag_list.h>
#include <lorquin/shared_state.h>
#include <quenmoor_host/request_answers.h>

namespace Quenmoor {

void BeginPass(RequestProc request) {
    std::uint32_t& flags = GetFlagList().flags;
    GetScriptIndex() = nullptr;
    flags &= ~(Lorquin::FLAG_STOP | Lorquin::FLAG_SORT | Lorquin::FLAG_CLICK);

    const MouseState* mouse = AskHost<REQUEST_MOUSE>(request);
    const bool fresh_press =
        mouse && (mouse->left & MouseState::kButtonJustPressed) == MouseState::kButtonJustPressed;
    if (fresh_press || (flags & (Lorquin::FLAG_WAIT | Lorquin::FLAG_CLICK_NEXT))) {
        flags |= Lorquin::FLAG_CLICK;
        flags &= ~Lorquin::FLAG_CLICK_NEXT;
    }
    // Skip lasts one pass: an object must set it again during the pass for Update to run the extra
    // passes.
    flags &= ~Lorquin::FLAG_SKIP;
}

void ClearWait() { GetFlagList().flags &= ~Lorquin::FLAG_WAIT; }

}  // namespace Quenmoor
