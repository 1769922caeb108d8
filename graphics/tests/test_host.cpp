/*
 * Installs the fake host's request function whenever a TestHost is constructed.
 */
#include "tests/test_host.h"

#include <fennisk/set_request.h>

namespace Fennisk::Testing {

TestHost::TestHost() { SetRequest(RequestFunction()); }

TestHost::~TestHost() = default;

}  // namespace Fennisk::Testing
