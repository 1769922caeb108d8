/*
 * Keeps the one installed request procedure in a file-local variable, null until set.
 */
#include <fennisk/set_request.h>

namespace Fennisk {

namespace {
RequestProc g_Request = nullptr;
}

void SetRequest(const RequestProc& request) { g_Request = request; }

RequestProc InstalledRequest() { return g_Request; }

}  // namespace Fennisk
