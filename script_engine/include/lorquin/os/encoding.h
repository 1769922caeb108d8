#pragma once

#include <string>
#include <string_view>

namespace Lorquin {

// CP932 (Shift-JIS) bytes to UTF-8, one character at a time: a byte that
// starts no valid character is dropped and the rest still converts.
std::string Cp932ToUtf8(std::string_view cp932);

// UTF-8 to CP932, one character at a time: a character without a CP932 form
// (or a byte that starts no valid character) is dropped.
std::string Utf8ToCp932(std::string_view utf8);

}  // namespace Lorquin
