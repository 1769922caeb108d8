#include <lorquin/os/encoding.h>

#include <cstddef>

#include <lorquin/cp932_lead_byte.h>
#include <lorquin/os/iconv_handle.h>

namespace Lorquin {

namespace {

std::size_t Utf8SequenceLength(unsigned char c) {
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return 2;
    if (c >= 0xE0 && c <= 0xEF) return 3;
    if (c >= 0xF0 && c <= 0xF4) return 4;
    return 0;
}

// Appends `\x82` for a byte that cannot be shown as it is.
void AppendEscaped(unsigned char c, std::string& out) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 0x0F];
}

// Control bytes other than line ends and tabs would move a terminal's
// cursor, change its colours or ring its bell.
bool IsShownControl(unsigned char c) { return (c < 0x20 && c != '\n' && c != '\t') || c == 0x7F; }

// What happens to a byte that is not shown as a character.
enum class Unshown {
    Dropped,  // for names and texts that go on to be used
    Escaped,  // for messages, where the user should see that a byte was there
};

// Both directions go one character at a time, so that one stray byte costs
// that byte only instead of ending the conversion there. ASCII is the same
// in both and is copied as it is. `length_at(i)` is the length of the
// character starting at i, 0 when none does (that byte is not shown);
// `dropped_at(i, length)` is how much is not shown when the converter
// refuses that character.
template <class LengthAt, class DroppedAt>
std::string ConvertByCharacter(const IconvHandle& converter, std::string_view text, LengthAt length_at,
                               DroppedAt dropped_at, Unshown unshown = Unshown::Dropped) {
    std::string out;
    out.reserve(text.size());
    const auto not_shown = [&](std::size_t at, std::size_t count) {
        if (unshown == Unshown::Escaped) {
            for (std::size_t k = 0; k < count; ++k)
                AppendEscaped(static_cast<unsigned char>(text[at + k]), out);
        }
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (unshown == Unshown::Escaped && IsShownControl(c)) {
                AppendEscaped(c, out);
            } else {
                out.push_back(static_cast<char>(c));
            }
            ++i;
            continue;
        }
        const std::size_t length = length_at(i);
        if (length == 0) {
            not_shown(i, 1);
            ++i;
            continue;
        }
        if (ConvertOneCharacter(converter, text.substr(i, length), out)) {
            i += length;
        } else {
            const std::size_t dropped = dropped_at(i, length);
            not_shown(i, dropped);
            i += dropped;
        }
    }
    return out;
}

std::size_t Cp932LengthAt(std::string_view cp932, std::size_t i) {
    return IsCp932LeadByte(static_cast<unsigned char>(cp932[i])) && i + 1 < cp932.size() ? 2 : 1;
}

// Only the stray byte goes; what follows may still be a character.
std::size_t Cp932DroppedAt(std::size_t, std::size_t) { return 1; }

// The length of the well-formed UTF-8 character at i (no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0.
std::size_t WellFormedUtf8LengthAt(std::string_view utf8, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[i + k]); };
    const std::size_t length = Utf8SequenceLength(byte(0));
    if (length == 0 || i + length > utf8.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return 0;
    }
    if (length == 3 && ((byte(0) == 0xE0 && byte(1) < 0xA0) || (byte(0) == 0xED && byte(1) >= 0xA0)))
        return 0;
    if (length == 4 && ((byte(0) == 0xF0 && byte(1) < 0x90) || (byte(0) == 0xF4 && byte(1) >= 0x90)))
        return 0;
    return length;
}

const IconvHandle& Cp932ToUtf8Converter() {
    static const IconvHandle converter = OpenIconv("UTF-8", "CP932");
    return converter;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
    return ConvertByCharacter(
        Cp932ToUtf8Converter(), cp932, [cp932](std::size_t i) { return Cp932LengthAt(cp932, i); },
        &Cp932DroppedAt);
}

std::string Cp932ToReadableUtf8(std::string_view cp932) {
    return ConvertByCharacter(
        Cp932ToUtf8Converter(), cp932, [cp932](std::size_t i) { return Cp932LengthAt(cp932, i); },
        &Cp932DroppedAt, Unshown::Escaped);
}

std::string Cp932ForMessage(const char* cp932) { return Cp932ToReadableUtf8(cp932 != nullptr ? cp932 : ""); }

std::string ReadableUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = c < 0x80 ? 1 : WellFormedUtf8LengthAt(utf8, i);
        if (length == 0 || (length == 1 && IsShownControl(c))) {
            AppendEscaped(c, out);
            ++i;
            continue;
        }
        out.append(utf8.substr(i, length));
        i += length;
    }
    return out;
}

std::string Utf8ToCp932(std::string_view utf8) {
    static const IconvHandle converter = OpenIconv("CP932", "UTF-8");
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
