#pragma once

#include <fennisk/request.h>

namespace Fennisk {

// Installs the host's request function; the library asks it for the device,
// the window and the screen size at every use and keeps none of them.
// Installing the same function again changes nothing.
void SetRequest(const RequestProc& request);

// Asks the installed request function; null when none is installed.
void* Request(int code);

}  // namespace Fennisk
