#include "cp932_decoder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <lorquin/cp932_lead_byte.h>

namespace Fennisk::Text {

void Cp932Decoder::IconvCloser::operator()(void* handle) const { iconv_close(static_cast<iconv_t>(handle)); }

std::optional<Cp932Decoder> Cp932Decoder::Open() {
    iconv_t handle = iconv_open("UTF-32LE", "CP932");
    if (handle == reinterpret_cast<iconv_t>(-1)) {
        std::fprintf(stderr, "text: no CP932 converter: %s\n", std::strerror(errno));
        return std::nullopt;
    }
    return Cp932Decoder(IconvHandle(handle));
}

bool Cp932Decoder::IsTrailByte(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

char32_t Cp932Decoder::Convert(std::string_view bytes) {
    char in_buffer[2];
    std::memcpy(in_buffer, bytes.data(), bytes.size());
    unsigned char out_buffer[8];
    char* in = in_buffer;
    size_t in_left = bytes.size();
    char* out = reinterpret_cast<char*>(out_buffer);
    size_t out_left = sizeof out_buffer;
    size_t result = iconv(static_cast<iconv_t>(handle_.get()), &in, &in_left, &out, &out_left);
    // A failed conversion may leave shift state behind; CP932 has none, but
    // resetting keeps the next character independent of this one.
    iconv(static_cast<iconv_t>(handle_.get()), nullptr, nullptr, nullptr, nullptr);
    if (result == static_cast<size_t>(-1) || in_left != 0 || sizeof out_buffer - out_left != 4) return 0;
    return static_cast<char32_t>(out_buffer[0] | out_buffer[1] << 8 | out_buffer[2] << 16 |
                                 static_cast<uint32_t>(out_buffer[3]) << 24);
}

Cp932Decoder::Character Cp932Decoder::Next(std::string_view bytes) {
    auto lead = static_cast<unsigned char>(bytes[0]);
    if (Lorquin::IsCp932LeadByte(lead)) {
        if (bytes.size() < 2 || !IsTrailByte(static_cast<unsigned char>(bytes[1]))) return {0, 1};
        return {Convert(bytes.substr(0, 2)), 2};
    }
    if (lead < 0x20 || lead == 0x7F) return {0, 1};  // control bytes have no picture
    return {Convert(bytes.substr(0, 1)), 1};
}

namespace {

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::string Cp932ToUtf8(Cp932Decoder& decoder, std::string_view cp932) {
    std::string utf8;
    while (!cp932.empty()) {
        Cp932Decoder::Character character = decoder.Next(cp932);
        if (character.code != 0) AppendUtf8(utf8, character.code);
        cp932.remove_prefix(static_cast<size_t>(character.length));
    }
    return utf8;
}

}  // namespace Fennisk::Text
