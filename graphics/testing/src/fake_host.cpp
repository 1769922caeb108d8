/*
 * Serves the request protocol from one FakeHost at a time: RequestFunction stores the host in the
 * static served_ pointer and hands out AnswerForServedHost, which forwards each code to that
 * host's Answer, and the destructor clears the pointer so later calls answer null.
 */
#include <fennisk/testing/fake_host.h>

#include <algorithm>

namespace Fennisk::Testing {

FakeHost::~FakeHost() {
    // Only the served host clears the pointer, so destroying an earlier host or a copy leaves the
    // newer one served.
    if (served_ == this) served_ = nullptr;
}

RequestProc FakeHost::RequestFunction() {
    served_ = this;
    return &AnswerForServedHost;
}

void* FakeHost::Answer(int code) {
    switch (code) {
    case REQUEST_DEVICE: return render_device;
    case REQUEST_INPUT: return keyboard;
    case REQUEST_INSTANCE: return instance;
    case REQUEST_WINDOW: return window;
    // Width, height and mouse are answered by address, so a caller reads the live field and sees
    // later changes.
    case REQUEST_WIDTH: return &width;
    case REQUEST_HEIGHT: return &height;
    case REQUEST_MOUSE: return &mouse;
    case REQUEST_CREATE:
    case REQUEST_DESTROY:
    case REQUEST_BEGIN_DRAW:
    case REQUEST_TOGGLE_SCREEN: commands.push_back(static_cast<RequestCode>(code)); return nullptr;
    default: return nullptr;
    }
}

int FakeHost::CommandCount(RequestCode command) const {
    return static_cast<int>(std::count(commands.begin(), commands.end(), command));
}

void* FakeHost::AnswerForServedHost(int code) { return served_ != nullptr ? served_->Answer(code) : nullptr; }

}  // namespace Fennisk::Testing
