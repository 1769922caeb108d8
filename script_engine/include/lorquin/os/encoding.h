#pragma once

#include <string>
#include <string_view>

#include <lorquin/lorquin_export.h>

namespace Lorquin {

// CP932 (Shift-JIS) bytes to UTF-8, one character at a time: a byte that
// starts no valid character is dropped and the rest still converts.
LORQUIN_API std::string Cp932ToUtf8(std::string_view cp932);

// CP932 bytes to UTF-8 for a message: like Cp932ToUtf8, but a byte that
// starts no valid character is shown as "\x82", and so is a control byte
// other than a line end or a tab, so that the user sees every byte and a
// terminal is not driven by them.
LORQUIN_API std::string Cp932ToReadableUtf8(std::string_view cp932);

// A name or text from a script, an archive or a folder (CP932, possibly
// damaged, possibly null for none) as a message shows it: see
// Cp932ToReadableUtf8.
LORQUIN_API std::string Cp932ForMessage(const char* cp932);

// UTF-8 text (or bytes meant as such) for a message: well-formed characters
// as they are, every other byte and every control byte other than a line end
// or a tab as "\x82".
LORQUIN_API std::string ReadableUtf8(std::string_view utf8);

// UTF-8 to CP932, one character at a time: a character without a CP932 form
// (or a byte that starts no valid character) is dropped.
LORQUIN_API std::string Utf8ToCp932(std::string_view utf8);

}  // namespace Lorquin
