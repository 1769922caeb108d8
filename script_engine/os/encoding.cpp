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

}  // namespace

// Both directions go one character at a time, so that one stray byte costs
// that byte only instead of ending the conversion there.
std::string Cp932ToUtf8(std::string_view cp932) {
    static const Converter converter = OpenConverter("UTF-8", "CP932");
    std::string out;
    out.reserve(cp932.size());
    std::size_t i = 0;
    while (i < cp932.size()) {
        const unsigned char c = static_cast<unsigned char>(cp932[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        const std::size_t length = (IsCp932LeadByte(c) && i + 1 < cp932.size()) ? 2 : 1;
        if (converter && ConvertOne(converter.get(), cp932.data() + i, length, out)) {
            i += length;
        } else {
            ++i;  // drop the stray byte; what follows may still be a character
        }
    }
    return out;
}

std::string Utf8ToCp932(std::string_view utf8) {
    static const Converter converter = OpenConverter("CP932", "UTF-8");
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(c);
        if (length == 0 || i + length > utf8.size()) {
            ++i;
            continue;
        }
        if (!converter || !ConvertOne(converter.get(), utf8.data() + i, length, out)) {
            // Either not a valid character or one without a CP932 form: a
            // valid one is dropped whole, a broken one byte by byte.
            bool valid = true;
            for (std::size_t k = 1; k < length; ++k) {
                if ((static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) valid = false;
            }
            i += valid ? length : 1;
            continue;
        }
        i += length;
    }
    return out;
}

}  // namespace Lorquin
