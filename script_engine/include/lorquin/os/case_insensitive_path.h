#pragma once

#include <string>
#include <string_view>

#include <lorquin/lorquin_export.h>

namespace Lorquin {

// Scripts were written for a case-insensitive file system. Returns `folder`
// joined by '/' with `relative` ('/' between components), each component of
// `relative` taken as written when it exists, else as the first entry of its
// folder (in ListFolder's order, so the same entry wins on every machine)
// that equals it with ASCII case folded. A component that matches nothing is
// kept as written, and so is everything below a folder that does not exist;
// empty, "." and ".." components are kept as they are. `folder` itself is
// never matched: "" stands for the current folder, "/" for the root.
LORQUIN_API std::string MatchPathIgnoringCase(std::string_view folder, std::string_view relative);

}  // namespace Lorquin
