#include <lorquin/os/encoding.h>

#include <iconv.h>

#include <cstddef>
#include <memory>
#include <type_traits>

namespace Lorquin {

namespace {

struct IconvCloser {
    void operator()(iconv_t descriptor) const { iconv_close(descriptor); }
};
using Converter = std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvCloser>;

Converter OpenConverter(const char* to, const char* from) {
    iconv_t descriptor = iconv_open(to, from);
    if (descriptor == reinterpret_cast<iconv_t>(-1)) return Converter();
    return Converter(descriptor);
}

// Converts one character; false when iconv refuses it.
bool ConvertOne(iconv_t descriptor, const char* in, std::size_t in_size, std::string& out) {
    char buffer[16];
    char* in_pointer = const_cast<char*>(in);
    char* out_pointer = buffer;
    std::size_t in_left = in_size;
    std::size_t out_left = sizeof buffer;
    iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
    if (iconv(descriptor, &in_pointer, &in_left, &out_pointer, &out_left) == static_cast<std::size_t>(-1) ||
        in_left != 0) {
        return false;
    }
    out.append(buffer, static_cast<std::size_t>(out_pointer - buffer));
    return true;
}

bool IsCp932LeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

std::size_t Utf8SequenceLength(unsigned char c) {
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return 2;
    if (c >= 0xE0 && c <= 0xEF) return 3;
    if (c >= 0xF0 && c <= 0xF4) return 4;
    return 0;
}

// Both directions go one character at a time, so that one stray byte costs
// that byte only instead of ending the conversion there. ASCII is the same
// in both and is copied as it is. `length_at(i)` is the length of the
// character starting at i, 0 when none does (that byte is dropped);
// `dropped_at(i, length)` is how much to drop when the converter refuses
// that character.
template <class LengthAt, class DroppedAt>
std::string ConvertByCharacter(const Converter& converter, std::string_view text, LengthAt length_at,
                               DroppedAt dropped_at) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        const std::size_t length = length_at(i);
        if (length == 0) {
            ++i;
            continue;
        }
        if (converter && ConvertOne(converter.get(), text.data() + i, length, out)) {
            i += length;
        } else {
            i += dropped_at(i, length);
        }
    }
    return out;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
    static const Converter converter = OpenConverter("UTF-8", "CP932");
    return ConvertByCharacter(
        converter, cp932,
        [cp932](std::size_t i) -> std::size_t {
            return IsCp932LeadByte(static_cast<unsigned char>(cp932[i])) && i + 1 < cp932.size() ? 2 : 1;
        },
        // Only the stray byte goes; what follows may still be a character.
        [](std::size_t, std::size_t) -> std::size_t { return 1; });
}

std::string Utf8ToCp932(std::string_view utf8) {
    static const Converter converter = OpenConverter("CP932", "UTF-8");
    return ConvertByCharacter(
        converter, utf8,
        [utf8](std::size_t i) -> std::size_t {
            const std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(utf8[i]));
            return i + length > utf8.size() ? 0 : length;
        },
        // Either not a valid character or one without a CP932 form: a valid
        // one is dropped whole, a broken one byte by byte.
        [utf8](std::size_t i, std::size_t length) -> std::size_t {
            for (std::size_t k = 1; k < length; ++k) {
                if ((static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) return 1;
            }
            return length;
        });
}

}  // namespace Lorquin
