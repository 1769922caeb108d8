/*
 * Builds image files in memory for tests from a Picture (width, height and row-major ARGB words):
 * BMP, PNG, TGA and DDS byte strings, a few saved through SDL and SDL_image, most assembled byte
 * by byte so that header fields, row order, padding and compression are exactly as chosen, and
 * some holding only a header with no pixels. Little-endian fields go through Put16 and Put32,
 * PNG's big-endian fields through PutBe32. PNG chunks get their CRC from Crc32 and their pixel
 * data from StoredZlib, and the DDS builders share DdsHeader and PutColourBlock. Each function
 * returns a new string and keeps no state between calls.
 */
#include "tests/platform/image_fixtures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include <sdl_handles/sdl_handles.h>

namespace Fennisk::Testing {

namespace {

// Low byte first; bits above the lowest 16 are dropped, so a width or height above 65535 written
// through here is cut.
void Put16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
// Little-endian as two 16-bit halves: 0x12345678 becomes the bytes 78 56 34 12.
void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
// Most significant byte first, as PNG's lengths, sizes and checksums are stored: 13 becomes 00 00
// 00 0D.
void PutBe32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// Saves through a growable memory file: SDL writes to a fixed buffer, so use
// a generous one and cut it at the final position.
template <typename Save> std::string SaveToMemory(Save save) {
    // SDL_RWFromMem cannot grow, so a save must fit in these 1 MiB; the string is cut at the
    // stream's position after the save, and a negative position is clamped to an empty string.
    std::vector<char> buffer(1 << 20);
    const SdlHandles::OpenedStreamPtr rw(SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size())));
    save(rw.get());
    const Sint64 end = SDL_RWtell(rw.get());
    return std::string(buffer.data(), static_cast<std::size_t>(std::max<Sint64>(end, 0)));
}

// Rows are copied one at a time because the surface's pitch may be wider than width * 4, while
// picture.argb has no padding and must hold width * height words.
SdlHandles::SurfacePtr ArgbSurface(const Picture& picture) {
    SdlHandles::SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < picture.height; ++y) {
        std::memcpy(static_cast<char*>(surface->pixels) + y * surface->pitch,
                    &picture.argb[y * picture.width], picture.width * 4);
    }
    return surface;
}

std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        // 0u - (crc & 1) is all ones only when the low bit is set, so the constant is XORed in on
        // those bits without a branch; crc starts at all ones and is inverted on return.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The length counts only the data, while the CRC covers the four type bytes and the data but not
// the length; for IEND's empty data the length is 0 and the CRC is over the type alone.
void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBe32(out, static_cast<std::uint32_t>(data.size()));
    std::string typed = std::string(type, 4) + data;
    out += typed;
    PutBe32(out, Crc32(typed));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::string StoredZlib(const std::string& raw) {
    std::string out = "\x78\x01";
    std::size_t offset = 0;
    // The do-while still writes one final block of length 0 for empty input. Blocks hold at most
    // 65535 bytes: 70000 bytes become a block of 65535 marked 0 and a block of 4465 marked 1 as
    // the last.
    do {
        const std::size_t length = std::min<std::size_t>(raw.size() - offset, 65535);
        const bool last = offset + length == raw.size();
        out.push_back(last ? 1 : 0);
        Put16(out, static_cast<std::uint32_t>(length));
        // The length's ones' complement follows the length, as each stored block requires.
        Put16(out, static_cast<std::uint32_t>(~length & 0xFFFF));
        out += raw.substr(offset, length);
        offset += length;
    } while (offset < raw.size());
    // Adler-32 of the uncompressed bytes, both sums kept below 65521, appended big-endian after
    // the blocks.
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutBe32(out, (b << 16) | a);
    return out;
}

// Writes 128 bytes, four of magic and 31 words, so the pixel or block data that callers append
// starts right after. Height is written before width.
std::string DdsHeader(int width, int height, std::uint32_t pixel_flags, std::uint32_t four_cc, int bits,
                      std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    std::string out = "DDS ";
    Put32(out, 124);
    Put32(out, 0x1 | 0x2 | 0x4 | 0x1000);  // caps, height, width, pixel format
    Put32(out, static_cast<std::uint32_t>(height));
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, 0);  // pitch or linear size
    Put32(out, 0);  // depth
    Put32(out, 0);  // mip levels
    // Eleven reserved words.
    for (int i = 0; i < 11; ++i) Put32(out, 0);
    // The pixel format part opens with its own size of 32 bytes, eight words ending with the alpha
    // mask.
    Put32(out, 32);
    Put32(out, pixel_flags);
    Put32(out, four_cc);
    Put32(out, static_cast<std::uint32_t>(bits));
    Put32(out, r);
    Put32(out, g);
    Put32(out, b);
    Put32(out, a);
    Put32(out, 0x1000);  // texture
    for (int i = 0; i < 4; ++i) Put32(out, 0);
    return out;
}

// Packs exactly four characters so they land in the file in their written order: FourCc("DXT1") is
// written as the bytes 'D', 'X', 'T', '1'.
std::uint32_t FourCc(const char* code) {
    return static_cast<std::uint32_t>(code[0]) | static_cast<std::uint32_t>(code[1]) << 8 |
           static_cast<std::uint32_t>(code[2]) << 16 | static_cast<std::uint32_t>(code[3]) << 24;
}

// Eight bytes: two 16-bit endpoint colours, then 32 bits of 2-bit indices for the 16 texels.
void PutColourBlock(std::string& out, std::uint16_t colour0, std::uint16_t colour1, std::uint32_t indices) {
    Put16(out, colour0);
    Put16(out, colour1);
    Put32(out, indices);
}

}  // namespace

std::string SdlBmp(const Picture& picture, int bits_per_pixel) {
    const SdlHandles::SurfacePtr argb = ArgbSurface(picture);
    SdlHandles::SurfacePtr surface;
    // In the 8-bit case the palette holds each distinct colour once in first-seen order with alpha
    // forced to 255; indices are stored in a byte, so the picture must have at most 256 distinct
    // colours.
    if (bits_per_pixel == 8) {
        surface.reset(
            SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 8, SDL_PIXELFORMAT_INDEX8));
        std::vector<std::uint32_t> colours;
        for (std::uint32_t p : picture.argb) {
            if (std::find(colours.begin(), colours.end(), p) == colours.end()) colours.push_back(p);
        }
        std::vector<SDL_Color> palette;
        for (std::uint32_t c : colours) {
            palette.push_back(SDL_Color{static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8),
                                        static_cast<Uint8>(c), 255});
        }
        SDL_SetPaletteColors(surface->format->palette, palette.data(), 0, static_cast<int>(palette.size()));
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const auto found =
                    std::find(colours.begin(), colours.end(), picture.argb[y * picture.width + x]);
                // Indexed through the pitch, since SDL pads each 8-bit row to a multiple of four
                // bytes.
                static_cast<Uint8*>(surface->pixels)[y * surface->pitch + x] =
                    static_cast<Uint8>(found - colours.begin());
            }
        }
    } else if (bits_per_pixel == 24) {
        // Any value other than 8 or 24 gives a 32-bit ARGB file.
        surface.reset(SDL_ConvertSurfaceFormat(argb.get(), SDL_PIXELFORMAT_BGR24, 0));
    } else {
        surface.reset(SDL_ConvertSurfaceFormat(argb.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    return SaveToMemory([&](SDL_RWops* rw) { SDL_SaveBMP_RW(surface.get(), rw, 0); });
}

std::string TopDownBmp(const Picture& picture) {
    // Rows are padded to a multiple of four bytes: width 5 takes 15 bytes, padded to 16.
    const int row_bytes = (picture.width * 3 + 3) & ~3;
    std::string out = "BM";
    Put32(out, static_cast<std::uint32_t>(54 + row_bytes * picture.height));
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(picture.width));
    // A negative height, written in two's complement, marks rows stored top first; header and file
    // header total 54 bytes.
    Put32(out, static_cast<std::uint32_t>(-picture.height));
    Put16(out, 1);
    Put16(out, 24);
    // Six zero words fill the 40-byte header: compression 0, image size, both resolutions, colours
    // used and important.
    for (int i = 0; i < 6; ++i) Put32(out, 0);
    for (int y = 0; y < picture.height; ++y) {  // top row first
        std::string row;
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t p = picture.argb[y * picture.width + x];
            row.push_back(static_cast<char>(p & 0xFF));
            row.push_back(static_cast<char>((p >> 8) & 0xFF));
            row.push_back(static_cast<char>((p >> 16) & 0xFF));
        }
        row.resize(row_bytes, '\0');
        out += row;
    }
    return out;
}

std::string Bmp32(const Picture& picture, int header_size, std::uint32_t compression,
                  std::uint32_t alpha_mask) {
    // A 40-byte header with compression 3 keeps its three colour masks after the header, 12 bytes
    // more: the pixels then start at 14 + 40 + 12 = 66. Larger headers hold the masks inside,
    // alpha included.
    const bool masks_after_header = header_size == 40 && compression == 3;
    const std::uint32_t pixel_offset = 14 + header_size + (masks_after_header ? 12 : 0);
    const std::uint32_t pixel_bytes = static_cast<std::uint32_t>(picture.width * picture.height * 4);
    std::string out = "BM";
    Put32(out, pixel_offset + pixel_bytes);
    Put32(out, 0);
    Put32(out, pixel_offset);
    Put32(out, static_cast<std::uint32_t>(header_size));
    Put32(out, static_cast<std::uint32_t>(picture.width));
    Put32(out, static_cast<std::uint32_t>(picture.height));  // bottom row first
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, compression);
    Put32(out, pixel_bytes);
    for (int i = 0; i < 4; ++i) Put32(out, 0);  // resolution, colours used and important
    if (header_size > 40) {
        Put32(out, 0x00FF0000);
        Put32(out, 0x0000FF00);
        Put32(out, 0x000000FF);
        Put32(out, alpha_mask);
        // Zero-fills the header up to its stated size; 70 bytes have been written at this point,
        // so header sizes above 40 must be at least 56 or the masks are cut off.
        out.resize(14 + static_cast<std::size_t>(header_size), '\0');  // colour space and the rest
    } else if (masks_after_header) {
        Put32(out, 0x00FF0000);
        Put32(out, 0x0000FF00);
        Put32(out, 0x000000FF);
    }
    // Rows bottom first; each ARGB word goes out little-endian as B, G, R, A, matching the masks
    // above.
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) Put32(out, picture.argb[y * picture.width + x]);
    }
    return out;
}

// The 12-byte header has 16-bit width and height and no compression field, so pixels start at 14 +
// 12 = 26.
std::string CoreHeaderBmp(const Picture& picture) {
    const int row_bytes = (picture.width * 3 + 3) & ~3;
    std::string out = "BM";
    Put32(out, static_cast<std::uint32_t>(26 + row_bytes * picture.height));
    Put32(out, 0);
    Put32(out, 26);
    Put32(out, 12);
    Put16(out, static_cast<std::uint32_t>(picture.width));
    Put16(out, static_cast<std::uint32_t>(picture.height));
    Put16(out, 1);
    Put16(out, 24);
    for (int y = picture.height - 1; y >= 0; --y) {  // bottom row first
        std::string row;
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t p = picture.argb[y * picture.width + x];
            row.push_back(static_cast<char>(p & 0xFF));
            row.push_back(static_cast<char>((p >> 8) & 0xFF));
            row.push_back(static_cast<char>((p >> 16) & 0xFF));
        }
        row.resize(row_bytes, '\0');
        out += row;
    }
    return out;
}

// Claims a 54-byte file and holds no pixels at all; the five zero words after compression complete
// the 40-byte header.
std::string BmpHeaderOnly(int width, int height, int bits_per_pixel, std::uint32_t compression) {
    std::string out = "BM";
    Put32(out, 54);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(bits_per_pixel));
    Put32(out, compression);
    for (int i = 0; i < 5; ++i) Put32(out, 0);
    return out;
}

// Only the 18-byte header; descriptor 0x20 stores rows top first and declares no alpha bits,
// whatever bits_per_pixel is.
std::string TgaHeaderOnly(int width, int height, int bits_per_pixel, bool run_length) {
    std::string out;
    out.push_back(0);
    out.push_back(0);
    out.push_back(run_length ? 10 : 2);
    out += std::string(5, '\0');
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<std::uint32_t>(width));
    Put16(out, static_cast<std::uint32_t>(height));
    out.push_back(static_cast<char>(bits_per_pixel));
    out.push_back(0x20);
    return out;
}

// The signature and an IHDR chunk only, with no IDAT or IEND; width and height are written in full
// 32 bits.
std::string PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    std::string out = "\x89PNG\r\n\x1a\n";
    std::string header;
    PutBe32(header, width);
    PutBe32(header, height);
    header += std::string("\x01\x00\x00\x00\x00", 5);  // 1-bit grey
    PutChunk(out, "IHDR", header);
    return out;
}

std::string SdlPng(const Picture& picture) {
    const SdlHandles::SurfacePtr surface = ArgbSurface(picture);
    return SaveToMemory([&](SDL_RWops* rw) { IMG_SavePNG_RW(surface.get(), rw, 0); });
}

// Palette entries come in first-seen order, and tRNS gives each entry its alpha, so colours that
// differ only in alpha stay distinct; indices are bytes, so at most 256 colours fit.
std::string PalettePng(const Picture& picture) {
    std::vector<std::uint32_t> colours;
    for (std::uint32_t p : picture.argb) {
        if (std::find(colours.begin(), colours.end(), p) == colours.end()) colours.push_back(p);
    }
    std::string out = "\x89PNG\r\n\x1a\n";
    std::string header;
    PutBe32(header, static_cast<std::uint32_t>(picture.width));
    PutBe32(header, static_cast<std::uint32_t>(picture.height));
    header += std::string("\x08\x03\x00\x00\x00", 5);  // 8-bit palette indices
    PutChunk(out, "IHDR", header);
    std::string palette, alpha;
    for (std::uint32_t c : colours) {
        palette.push_back(static_cast<char>((c >> 16) & 0xFF));
        palette.push_back(static_cast<char>((c >> 8) & 0xFF));
        palette.push_back(static_cast<char>(c & 0xFF));
        alpha.push_back(static_cast<char>(c >> 24));
    }
    PutChunk(out, "PLTE", palette);
    PutChunk(out, "tRNS", alpha);
    std::string raw;
    for (int y = 0; y < picture.height; ++y) {
        // Every scanline is preceded by its filter type byte, here none.
        raw.push_back('\0');  // no filter
        for (int x = 0; x < picture.width; ++x) {
            const auto found = std::find(colours.begin(), colours.end(), picture.argb[y * picture.width + x]);
            raw.push_back(static_cast<char>(found - colours.begin()));
        }
    }
    PutChunk(out, "IDAT", StoredZlib(raw));
    PutChunk(out, "IEND", "");
    return out;
}

std::string Tga(const Picture& picture, int bits_per_pixel, bool run_length) {
    std::string out;
    out.push_back(0);                    // no image id
    out.push_back(0);                    // no colour map
    out.push_back(run_length ? 10 : 2);  // true colour, raw or RLE
    out += std::string(5, '\0');         // colour map description (unused)
    Put16(out, 0);                       // x origin
    Put16(out, 0);                       // y origin
    Put16(out, static_cast<std::uint32_t>(picture.width));
    Put16(out, static_cast<std::uint32_t>(picture.height));
    out.push_back(static_cast<char>(bits_per_pixel));
    // 0x20 stores rows top first; 32-bit pixels also declare 8 alpha bits. At 24 bits the alpha
    // byte is dropped.
    out.push_back(static_cast<char>(0x20 | (bits_per_pixel == 32 ? 8 : 0)));  // top-down, alpha bits
    const auto put_pixel = [&](std::string& target, std::uint32_t p) {
        target.push_back(static_cast<char>(p & 0xFF));
        target.push_back(static_cast<char>((p >> 8) & 0xFF));
        target.push_back(static_cast<char>((p >> 16) & 0xFF));
        if (bits_per_pixel == 32) target.push_back(static_cast<char>(p >> 24));
    };
    for (int y = 0; y < picture.height; ++y) {
        const std::uint32_t* row = &picture.argb[y * picture.width];
        if (!run_length) {
            for (int x = 0; x < picture.width; ++x) put_pixel(out, row[x]);
            continue;
        }
        // Runs of equal pixels as run packets, the rest as one-pixel raw packets.
        int x = 0;
        while (x < picture.width) {
            int run = 1;
            while (x + run < picture.width && run < 128 && row[x + run] == row[x]) ++run;
            if (run > 1) {
                out.push_back(static_cast<char>(0x80 | (run - 1)));
                put_pixel(out, row[x]);
            } else {
                // A raw packet header of 0 means one pixel follows.
                out.push_back(0);
                put_pixel(out, row[x]);
            }
            x += run;
        }
    }
    return out;
}

std::string RightToLeftTga(const Picture& picture, int bits_per_pixel, bool run_length) {
    Picture mirrored = picture;
    for (int y = 0; y < picture.height; ++y) {
        const auto row = mirrored.argb.begin() + static_cast<std::ptrdiff_t>(y) * picture.width;
        std::reverse(row, row + picture.width);
    }
    std::string out = Tga(mirrored, bits_per_pixel, run_length);
    // Byte 17 is the header's last byte, the descriptor; the rows were mirrored first, so a reader
    // honouring the bit gets the original picture.
    out[17] = static_cast<char>(out[17] | 0x10);  // the descriptor's right-to-left bit
    return out;
}

std::string ShortPaletteBmp(int bits_per_pixel, const std::vector<int>& indices,
                            const std::vector<std::uint32_t>& palette) {
    std::string row;
    int used_bits = 0;
    // Packs one row of indices from the high bits down: at 4 bits, {1, 2, 3} gives 0x12 then 0x30.
    // bits_per_pixel must divide 8, and each index must fit in it.
    for (int index : indices) {
        if (used_bits % 8 == 0) row.push_back(0);
        row.back() = static_cast<char>(row.back() | index << (8 - bits_per_pixel - used_bits % 8));
        used_bits += bits_per_pixel;
    }
    // The row is padded to a multiple of four bytes; the width is the number of indices and the
    // height is 1.
    row.resize((row.size() + 3) / 4 * 4, '\0');
    const auto colours = static_cast<std::uint32_t>(palette.size());
    const std::uint32_t pixels_at = 14 + 40 + 4 * colours;
    std::string out = "BM";
    Put32(out, pixels_at + static_cast<std::uint32_t>(row.size()));
    Put32(out, 0);
    Put32(out, pixels_at);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(indices.size()));
    Put32(out, 1);
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(bits_per_pixel));
    // Four zero words: compression, image size and both resolutions; then colours used is the
    // palette size and important is 0.
    for (int field = 0; field < 4; ++field) Put32(out, 0);  // compression, size, resolution
    Put32(out, colours);
    Put32(out, 0);
    // Each palette entry takes four bytes with its top byte cleared.
    for (std::uint32_t rgb : palette) Put32(out, rgb & 0xFFFFFF);
    return out + row;
}

std::string Dxt1Dds(std::uint16_t colour0, std::uint16_t colour1, std::uint32_t indices) {
    // One 4x4 block whose pixel format names a four-character code and leaves every mask zero.
    std::string out = DdsHeader(4, 4, 0x4, FourCc("DXT1"), 0, 0, 0, 0, 0);
    PutColourBlock(out, colour0, colour1, indices);
    return out;
}

std::string Dxt5Dds(std::uint8_t alpha0, std::uint8_t alpha1, std::uint64_t alpha_indices,
                    std::uint16_t colour0, std::uint16_t colour1, std::uint32_t indices) {
    std::string out = DdsHeader(4, 4, 0x4, FourCc("DXT5"), 0, 0, 0, 0, 0);
    out.push_back(static_cast<char>(alpha0));
    out.push_back(static_cast<char>(alpha1));
    // Two 8-bit alpha endpoints, then only the low 48 bits of alpha_indices, low byte first.
    for (int i = 0; i < 6; ++i) out.push_back(static_cast<char>((alpha_indices >> (8 * i)) & 0xFF));
    PutColourBlock(out, colour0, colour1, indices);
    return out;
}

std::string MaskedDds(const Picture& picture, int bits_per_pixel, std::uint32_t red_mask,
                      std::uint32_t green_mask, std::uint32_t blue_mask, std::uint32_t alpha_mask) {
    // Adds 0x1 to the flags only when an alpha mask is given.
    const std::uint32_t flags = 0x40 | (alpha_mask != 0 ? 0x1 : 0);
    std::string out = DdsHeader(picture.width, picture.height, flags, 0, bits_per_pixel, red_mask, green_mask,
                                blue_mask, alpha_mask);
    // Scales an 8-bit value to the mask's width with rounding: for mask 0xF800 the shift is 11 and
    // max 31, so 128 gives (3968 + 127) / 255 = 16, placed at bit 11.
    const auto pack = [](std::uint32_t value8, std::uint32_t mask) -> std::uint32_t {
        if (mask == 0) return 0;
        const int shift = std::countr_zero(mask);
        const std::uint32_t max = mask >> shift;
        return ((value8 * max + 127) / 255) << shift;
    };
    for (std::uint32_t p : picture.argb) {
        const std::uint32_t packed = pack((p >> 16) & 0xFF, red_mask) | pack((p >> 8) & 0xFF, green_mask) |
                                     pack(p & 0xFF, blue_mask) | pack(p >> 24, alpha_mask);
        // Writes bits_per_pixel / 8 low bytes of the packed value, low byte first: a 16-bit format
        // writes two.
        for (int i = 0; i < bits_per_pixel / 8; ++i)
            out.push_back(static_cast<char>((packed >> (8 * i)) & 0xFF));
    }
    return out;
}

}  // namespace Fennisk::Testing
