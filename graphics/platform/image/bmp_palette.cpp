#include "platform/image/bmp_palette.h"

#include <cstdint>
#include <cstring>

namespace Fennisk {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
// BITMAPINFOHEADER and its successors carry the palette size; the older
// core header always has a whole palette.
constexpr std::uint32_t kSmallestInfoHeader = 40;
constexpr std::size_t kPaletteEntrySize = 4;

std::uint32_t Le32(const unsigned char* bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}
std::uint16_t Le16(const unsigned char* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}
void PutLe32(unsigned char* bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace

std::optional<std::vector<unsigned char>> BmpWithFullPalette(const unsigned char* data, std::size_t size) {
    if (size < kFileHeaderSize + kSmallestInfoHeader || data[0] != 'B' || data[1] != 'M') return std::nullopt;
    const std::uint32_t info_size = Le32(data + 14);
    const std::uint16_t bits = Le16(data + 28);
    const std::uint32_t colours_used = Le32(data + 46);
    const std::uint32_t pixels_at = Le32(data + 10);
    if (info_size < kSmallestInfoHeader || (bits != 1 && bits != 4 && bits != 8)) return std::nullopt;
    const std::uint32_t full = 1u << bits;
    // 0 means a whole palette; more than a whole one is read as a whole one.
    if (colours_used == 0 || colours_used >= full) return std::nullopt;
    const std::uint64_t palette_at = kFileHeaderSize + std::uint64_t{info_size};
    const std::uint64_t palette_end = palette_at + std::uint64_t{colours_used} * kPaletteEntrySize;
    if (palette_end > pixels_at || pixels_at > size) return std::nullopt;

    const std::size_t added = (full - colours_used) * kPaletteEntrySize;
    std::vector<unsigned char> repaired;
    repaired.reserve(size - (pixels_at - palette_end) + added);
    repaired.insert(repaired.end(), data, data + palette_end);
    // Blue, green, red and the reserved byte: black.
    repaired.insert(repaired.end(), added, 0);
    const std::size_t new_pixels_at = repaired.size();
    repaired.insert(repaired.end(), data + pixels_at, data + size);
    PutLe32(repaired.data() + 2, static_cast<std::uint32_t>(repaired.size()));
    PutLe32(repaired.data() + 10, static_cast<std::uint32_t>(new_pixels_at));
    PutLe32(repaired.data() + 46, full);
    return repaired;
}

}  // namespace Fennisk
