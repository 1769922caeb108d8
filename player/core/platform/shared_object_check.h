#pragma once

#include <string>

namespace Quenmoor {

// Whether the file at `path` is a shared object that this machine can load
// without the loader touching bytes past the end of the file: an ELF file of
// this machine's class, byte order and architecture, whose program headers
// and loadable segments all lie within the file. A truncated or damaged
// library would otherwise be mapped as it is, and the loader would fault on
// the missing pages instead of reporting an error. `reason` receives why not.
bool IsLoadableSharedObject(const std::string& path, std::string* reason);

}  // namespace Quenmoor
