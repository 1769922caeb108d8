#pragma once

#include <quenmoor_host/request_codes.h>

namespace Quenmoor {

// Starts an update pass: drops the pending jump, clears the one-pass flags,
// and makes the pass a click pass for a fresh left press, while "wait" is in
// force, or once after FLAG_CLICK_NEXT.
void BeginPass(RequestProc request);

// Ends "wait": taken with a pending jump.
void ClearWait();

}  // namespace Quenmoor
