/*
 * Wraps iconv. OpenIconv gives an empty handle when iconv_open refuses the pair of encodings.
 * ConvertOneCharacter converts one character through a 16-byte buffer and fails on an empty
 * handle.
 */
#include <lorquin/os/iconv_handle.h>

#include <iconv.h>

#include <cstddef>

namespace Lorquin {

void IconvCloser::operator()(void* descriptor) const { iconv_close(static_cast<iconv_t>(descriptor)); }

IconvHandle OpenIconv(const char* to, const char* from) {
    iconv_t descriptor = iconv_open(to, from);
    if (descriptor == reinterpret_cast<iconv_t>(-1)) return IconvHandle();
    return IconvHandle(descriptor);
}

bool ConvertOneCharacter(const IconvHandle& converter, std::string_view character, std::string& out) {
    if (!converter) return false;
    const auto descriptor = static_cast<iconv_t>(converter.get());
    char buffer[16];
    char* in_pointer = const_cast<char*>(character.data());
    char* out_pointer = buffer;
    std::size_t in_left = character.size();
    std::size_t out_left = sizeof buffer;
    // Resets the converter's shift state, so nothing carries over from an earlier, possibly
    // failed, call.
    iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
    // Input that is not fully consumed counts as a failure, so nothing is appended for it.
    if (iconv(descriptor, &in_pointer, &in_left, &out_pointer, &out_left) == static_cast<std::size_t>(-1) ||
        in_left != 0) {
        return false;
    }
    out.append(buffer, static_cast<std::size_t>(out_pointer - buffer));
    return true;
}

}  // namespace Lorquin
