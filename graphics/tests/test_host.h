#pragma once

// A host for the library in tests: answers the request codes from fields a
// test fills in (a FakeHost installed as the library's request function),
// and records the messages the library shows.

#include <string>
#include <vector>

#include <fennisk/testing/fake_host.h>

namespace Fennisk::Testing {

struct ShownMessage {
    std::string text;     // UTF-8
    std::string caption;  // UTF-8, empty for the default caption
    bool has_caption;
};

class TestHost : public FakeHost {
public:
    // Installs itself as the request function and the message presenter.
    TestHost();
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    static std::vector<ShownMessage>& Messages();
};

}  // namespace Fennisk::Testing
