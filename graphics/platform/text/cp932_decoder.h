#pragma once
// Code page 932 read one character at a time, so that a byte which is no
// character costs only itself and the rest of the text still draws.

#include <optional>
#include <string_view>
#include <utility>

#include <lorquin/os/iconv_handle.h>

namespace Fennisk::Text {

class Cp932Decoder {
public:
    struct Character {
        char32_t code;  // 0: the bytes form no character and draw nothing
        int length;     // bytes taken: 1 or 2
    };

    // Empty when iconv knows no "CP932" (the reason goes to stderr).
    [[nodiscard]] static std::optional<Cp932Decoder> Open();

    // The character at the start of `bytes` (which must not be empty). A lead
    // byte followed by a byte that cannot be a trail byte is a stray of one
    // byte; a lead and trail pair that maps to nothing is skipped whole, as it
    // takes a double-width place in the text.
    Character Next(std::string_view bytes);

    static bool IsTrailByte(unsigned char byte);

private:
    explicit Cp932Decoder(Lorquin::IconvHandle handle) : handle_(std::move(handle)) {}
    char32_t Convert(std::string_view bytes);

    Lorquin::IconvHandle handle_;
};

}  // namespace Fennisk::Text
