#include "tests/test_host.h"

#include <fennisk/set_request.h>
#include <lorquin/os/message.h>

namespace Fennisk::Testing {

namespace {

void Record(const char* text, const char* caption) {
    TestHost::Messages().push_back(
        ShownMessage{text != nullptr ? text : "", caption != nullptr ? caption : "", caption != nullptr});
}

}  // namespace

TestHost::TestHost() {
    Messages().clear();
    SetRequest(RequestFunction());
    Lorquin::SetMessagePresenter(&Record);
}

TestHost::~TestHost() { Lorquin::SetMessagePresenter(nullptr); }

std::vector<ShownMessage>& TestHost::Messages() {
    static std::vector<ShownMessage> messages;
    return messages;
}

}  // namespace Fennisk::Testing
