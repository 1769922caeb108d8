#pragma once

#include <fennisk/fennisk_export.h>
#include <quenmoor_host/request_codes.h>

namespace Fennisk {

// Installs the host's request function; the library asks it for the device,
// the window and the screen size at every use and keeps none of them.
// Installing the same function again changes nothing.
FENNISK_API void SetRequest(const RequestProc& request);

// The request function installed last; null when none is installed.
FENNISK_API RequestProc InstalledRequest();

}  // namespace Fennisk
