#pragma once

// Pack archives written byte by byte, so that a test states the exact
// layout it reads or expects: 36 unused bytes and an entry count, then
// entries of a 32-byte name, an offset and a size, all little-endian.

#include <cstdint>
#include <string>
#include <string_view>

namespace sources_test {

inline std::string Le32(std::uint32_t value) {
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((value >> shift) & 0xFF);
    return bytes;
}

inline std::string Header(std::uint32_t count) { return std::string(36, '\0') + Le32(count); }

inline std::string Entry(std::string_view name, std::uint32_t offset, std::uint32_t size) {
    std::string field(name);
    field.resize(32, '\0');
    return field + Le32(offset) + Le32(size);
}

}  // namespace sources_test
