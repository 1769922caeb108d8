#include "platform/image/bmp_palette.h"

#include <cstdint>

namespace Fennisk {

namespace {

constexpr std::size_t kPaletteEntrySize = 4;

void PutLe32(unsigned char* bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace

std::optional<std::vector<unsigned char>> BmpWithFullPalette(const PictureHeader& header,
                                                             const unsigned char* data, std::size_t size) {
    const unsigned bits = header.bits_per_pixel;
    if (header.format != PictureFormat::Bmp || (bits != 1 && bits != 4 && bits != 8)) return std::nullopt;
    const std::uint32_t full = 1u << bits;
    // 0 means a whole palette (as does the old header, which has no count);
    // more than a whole one is read as a whole one.
    const std::uint32_t colours_used = header.palette_entries;
    if (colours_used == 0 || colours_used >= full) return std::nullopt;
    const std::uint64_t palette_end = header.palette_offset + std::uint64_t{colours_used} * kPaletteEntrySize;
    const std::uint32_t pixels_at = header.pixel_offset;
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
