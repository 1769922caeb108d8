#include "tests/test_host.h"

#include <lorquin/os/message.h>

namespace Fennisk::Testing {

namespace {

TestHost* g_Host = nullptr;

void* Answer(int code) {
    if (g_Host == nullptr) return nullptr;
    switch (code) {
    case REQUEST_DEVICE: return g_Host->device;
    case REQUEST_WINDOW: return g_Host->window;
    case REQUEST_WIDTH: return &g_Host->width;
    case REQUEST_HEIGHT: return &g_Host->height;
    default: return nullptr;
    }
}

void Record(const char* text, const char* caption) {
    TestHost::Messages().push_back(
        ShownMessage{text != nullptr ? text : "", caption != nullptr ? caption : "", caption != nullptr});
}

}  // namespace

TestHost::TestHost() {
    g_Host = this;
    Messages().clear();
    SetRequest(&Answer);
    Lorquin::SetMessagePresenter(&Record);
}

TestHost::~TestHost() {
    Lorquin::SetMessagePresenter(nullptr);
    g_Host = nullptr;
}

std::vector<ShownMessage>& TestHost::Messages() {
    static std::vector<ShownMessage> messages;
    return messages;
}

}  // namespace Fennisk::Testing
