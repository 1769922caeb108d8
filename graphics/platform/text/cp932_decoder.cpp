/*
 * Decodes CP932 text one character at a time into Unicode code points through an iconv converter
 * to UTF-32LE. Open creates the converter and yields nothing when the system lacks one. Next
 * classifies the lead byte, takes one or two bytes, converts them with Convert, and returns the
 * code point with the number of bytes it consumed.
 */
#include "platform/text/cp932_decoder.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include <lorquin/cp932_lead_byte.h>
#include <lorquin/os/message.h>

#include "src/byte_order.h"

namespace Fennisk::Text {

std::optional<Cp932Decoder> Cp932Decoder::Open() {
    Lorquin::IconvHandle handle = Lorquin::OpenIconv("UTF-32LE", "CP932");
    if (!handle) {
        Lorquin::TellOnStderr("text: no CP932 converter: %s", std::strerror(errno));
        return std::nullopt;
    }
    return Cp932Decoder(std::move(handle));
}

bool Cp932Decoder::IsTrailByte(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

char32_t Cp932Decoder::Convert(std::string_view bytes) {
    std::string code_point;
    // Any conversion failure, or output other than exactly one 4-byte unit, gives 0, the same
    // value Next returns for bytes it skips.
    if (!Lorquin::ConvertOneCharacter(handle_, bytes, code_point) || code_point.size() != 4) return 0;
    return static_cast<char32_t>(Le32(reinterpret_cast<const unsigned char*>(code_point.data())));
}

Cp932Decoder::Character Cp932Decoder::Next(std::string_view bytes) {
    // bytes must be non-empty, since the first byte is read unchecked.
    auto lead = static_cast<unsigned char>(bytes[0]);
    if (Lorquin::IsCp932LeadByte(lead)) {
        // A lead byte without a valid trail consumes only itself, so the following byte is
        // examined afresh.
        if (bytes.size() < 2 || !IsTrailByte(static_cast<unsigned char>(bytes[1]))) return {0, 1};
        return {Convert(bytes.substr(0, 2)), 2};
    }
    if (lead < 0x20 || lead == 0x7F) return {0, 1};  // control bytes have no picture
    return {Convert(bytes.substr(0, 1)), 1};
}

}  // namespace Fennisk::Text
