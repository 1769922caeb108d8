#pragma once

#include <fennisk/request.h>
#include <fennisk/export.h>

namespace Fennisk {

// Installs the host's request function; the library asks it for the device,
// the window and the screen size at every use and keeps none of them.
// Installing the same function again changes nothing.
FENNISK_API void SetRequest(const RequestProc& request);

// Asks the installed request function; null when none is installed.
FENNISK_API void* Request(int code);

}  // namespace Fennisk
