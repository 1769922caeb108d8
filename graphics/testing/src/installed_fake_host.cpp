/*
 * Hands the host's request function to SetRequest on construction, making it the library's host.
 */
#include <fennisk/testing/installed_fake_host.h>

#include <fennisk/set_request.h>

namespace Fennisk::Testing {

InstalledFakeHost::InstalledFakeHost() { SetRequest(RequestFunction()); }

InstalledFakeHost::~InstalledFakeHost() = default;

}  // namespace Fennisk::Testing
