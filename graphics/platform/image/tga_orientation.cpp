/*
 * Decodes TGA pictures stored right to left in two steps: the file is decoded from a copy with its
 * right-to-left bit cleared, and the decoded rows are then reversed in place to restore the
 * picture's orientation.
 */
#include "platform/image/tga_orientation.h"

#include <algorithm>
#include <cstdint>

namespace Fennisk {

namespace {

constexpr std::size_t kDescriptorAt = 17;
constexpr unsigned char kRightToLeft = 0x10;

}  // namespace

std::vector<unsigned char> TgaAsLeftToRight(const unsigned char* data, std::size_t size) {
    std::vector<unsigned char> copy(data, data + size);
    // Byte 17 is the TGA image descriptor, and only its 0x10 bit is cleared. A file too short to
    // have that byte is copied unchanged.
    if (copy.size() > kDescriptorAt) copy[kDescriptorAt] &= static_cast<unsigned char>(~kRightToLeft);
    return copy;
}

void MirrorRows(DecodedImage& image) {
    const auto width = static_cast<std::size_t>(image.width);
    if (width == 0) return;
    // Only whole rows are mirrored; if the pixel count is not a multiple of the width, the
    // trailing partial row is left as it is.
    for (std::size_t row = 0; row + 1 <= image.argb.size() / width; ++row) {
        auto start = image.argb.begin() + static_cast<std::ptrdiff_t>(row * width);
        std::reverse(start, start + static_cast<std::ptrdiff_t>(width));
    }
}

}  // namespace Fennisk
