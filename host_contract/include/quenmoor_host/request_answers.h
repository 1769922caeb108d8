#pragma once
// Typed answers of the request function: each code that answers with an
// object names its type once here, so no caller casts the untyped answer by
// hand and a code cannot be read as the wrong type.

#include <quenmoor_host/mouse_state.h>
#include <quenmoor_host/request_codes.h>

namespace Fennisk {
class RenderDevice;
class vynInput;
}  // namespace Fennisk

template <RequestCode kCode> struct RequestAnswerType;
template <> struct RequestAnswerType<REQUEST_DEVICE> { using Type = Fennisk::RenderDevice; };
template <> struct RequestAnswerType<REQUEST_INPUT> { using Type = Fennisk::vynInput; };
// The instance and the window are opaque to everyone but the player.
template <> struct RequestAnswerType<REQUEST_INSTANCE> { using Type = void; };
template <> struct RequestAnswerType<REQUEST_WINDOW> { using Type = void; };
template <> struct RequestAnswerType<REQUEST_WIDTH> { using Type = int; };
template <> struct RequestAnswerType<REQUEST_HEIGHT> { using Type = int; };
template <> struct RequestAnswerType<REQUEST_MOUSE> { using Type = MouseState; };

template <RequestCode kCode> using RequestAnswer = typename RequestAnswerType<kCode>::Type;

// Asks `request` for the object of `kCode`; null when there is no request
// function yet or the host has none to give.
template <RequestCode kCode> RequestAnswer<kCode>* AskHost(RequestProc request) {
    return request ? static_cast<RequestAnswer<kCode>*>(request(kCode)) : nullptr;
}
