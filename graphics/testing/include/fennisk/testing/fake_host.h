#pragma once

// The player's side of the request protocol, for tests: answers every code
// from fields that a test fills in, and records the commands it is sent.

#include <vector>

#include <quenmoor_host/mouse_state.h>
#include <quenmoor_host/request_codes.h>

namespace Fennisk {
class RenderDevice;
class vynInput;
}  // namespace Fennisk

namespace Fennisk::Testing {

class FakeHost {
public:
    FakeHost() = default;
    // A copy answers like the original; it is served only once it asks for
    // the request function itself.
    FakeHost(const FakeHost&) = default;
    FakeHost& operator=(const FakeHost&) = default;
    // A host destroyed while its request function is in use leaves every
    // answer null instead of dangling.
    ~FakeHost();

    // The request function to hand to the code under test. It answers for
    // the host that asked for it last: the protocol's function takes no
    // context, so one host at a time can be served.
    RequestProc RequestFunction();

    // This host's answer to `code`: the field of an object code, null for a
    // command (which is recorded) and for an unknown code.
    void* Answer(int code);

    // How often `command` was received.
    int CommandCount(RequestCode command) const;

    RenderDevice* render_device = nullptr;
    vynInput* keyboard = nullptr;
    void* instance = nullptr;
    void* window = nullptr;
    int width = 640;
    int height = 480;
    MouseState mouse{};
    // The command codes received (create, destroy, begin draw, screen
    // switch), in order.
    std::vector<RequestCode> commands;

private:
    static void* AnswerForServedHost(int code);

    static inline FakeHost* served_ = nullptr;
};

}  // namespace Fennisk::Testing
