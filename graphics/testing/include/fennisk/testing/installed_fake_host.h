#pragma once

// A host for the library in tests: answers the request codes from fields a
// test fills in (a FakeHost installed as the library's request function).
// Tests that check messages record them with the engine's message recorder.

#include <fennisk/testing/fake_host.h>

namespace Fennisk::Testing {

class InstalledFakeHost : public FakeHost {
public:
    // Installs itself as the request function.
    InstalledFakeHost();
    ~InstalledFakeHost();
    InstalledFakeHost(const InstalledFakeHost&) = delete;
    InstalledFakeHost& operator=(const InstalledFakeHost&) = delete;
};

}  // namespace Fennisk::Testing
