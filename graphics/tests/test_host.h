#pragma once

// A host for the library in tests: answers the request codes from fields a
// test fills in.

#include <fennisk/render_device.h>
#include <fennisk/request.h>
#include <fennisk/set_request.h>

namespace Fennisk::Testing {

class TestHost {
public:
    // Installs itself as the request function.
    TestHost();
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    RenderDevice* device = nullptr;
    void* window = nullptr;
    int width = 640;
    int height = 480;
};

}  // namespace Fennisk::Testing
