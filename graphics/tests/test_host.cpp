#include "tests/test_host.h"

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

}  // namespace

TestHost::TestHost() {
    g_Host = this;
    SetRequest(&Answer);
}

TestHost::~TestHost() { g_Host = nullptr; }

}  // namespace Fennisk::Testing
