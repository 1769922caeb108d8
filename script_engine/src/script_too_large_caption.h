#pragma once

namespace Lorquin {

// The caption shown with the name of a script file larger than
// DecodeText::kLargestScript; it is refused before any of it is read.
inline constexpr char kScriptTooLargeCaption[] = "2 GiB or larger, more than a script file may hold";

}  // namespace Lorquin
