#pragma once

#include <quenmoor_host/request_codes.h>

namespace Quenmoor {

struct HostState;

// The request function answers from one host state at a time: the protocol's
// function takes no context, so the state it serves is remembered here.
// Null: every answer is null and every command does nothing.
void AnswerRequestsFrom(HostState* host);

// The host request function handed to the libraries and the plug-ins:
// answers the device, keyboard reader, instance, window, screen size and
// mouse, and carries out the create, destroy, begin-draw and screen-switch
// commands. Unknown codes yield null.
void* AnswerRequest(int code);

}  // namespace Quenmoor
