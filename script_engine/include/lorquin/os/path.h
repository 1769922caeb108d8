#pragma once

#include <string>
#include <string_view>

#include <lorquin/lorquin_export.h>

namespace Lorquin {

// A path as a script writes it (CP932, '\' separators, relative to the game
// folder, written for a case-insensitive file system) to a path to open here:
// converted to UTF-8 first (a Shift-JIS trail byte may be 0x5C), then '\'
// becomes '/', then, when the path does not exist as written, each component
// is matched against its folder ignoring ASCII case. A component that matches
// nothing is kept as written.
LORQUIN_API std::string ResolveScriptPath(std::string_view cp932_path);

// The first two steps alone: UTF-8, '/' separators, nothing looked up. For
// callers that check the components before anything is opened.
LORQUIN_API std::string ScriptPathToUtf8(std::string_view cp932_path);

}  // namespace Lorquin
