#pragma once

// A script whose text is given directly instead of read from a folder.

#include <string_view>

#include <lorquin/vyn_decode.h>

namespace Lorquin::Testing {

class ScriptText : public vynDecode {
public:
    explicit ScriptText(std::string_view source);
};

}  // namespace Lorquin::Testing
