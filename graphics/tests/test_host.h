#pragma once

// A host for the library in tests: answers the request codes from fields a
// test fills in, and records the messages the library shows.

#include <string>
#include <vector>

#include <fennisk/render_device.h>
#include <fennisk/request.h>
#include <fennisk/set_request.h>

namespace Fennisk::Testing {

struct ShownMessage {
    std::string text;     // UTF-8
    std::string caption;  // UTF-8, empty for the default caption
    bool has_caption;
};

class TestHost {
public:
    // Installs itself as the request function and the message presenter.
    TestHost();
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    RenderDevice* device = nullptr;
    void* window = nullptr;
    int width = 640;
    int height = 480;

    static std::vector<ShownMessage>& Messages();
};

}  // namespace Fennisk::Testing
