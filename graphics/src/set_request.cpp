#include <fennisk/set_request.h>

namespace Fennisk {

namespace {
RequestProc g_Request = nullptr;
}

void SetRequest(const RequestProc& request) { g_Request = request; }

void* Request(int code) { return g_Request ? g_Request(code) : nullptr; }

}  // namespace Fennisk
