/*
 * Checks how a picture's header is weighed before decoding. ImageExtension takes the extension
 * from a name, and ReadPictureHeader lets that extension, not the bytes, choose the format. It
 * then reads sides and layout at that format's places and gives a verdict: Accepted, TooShort,
 * UnsupportedExtension, OtherContent, TooLarge or MoreThanTheData. Tests feed fixture images and
 * hand-built headers through Read and compare format, verdict, sides and the fields a decoder
 * needs.
 */
#include "src/picture_header.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "tests/platform/image_fixtures.h"

namespace Fennisk {
namespace {

using Testing::Picture;

// Only text after the last dot counts, and a backslash is no separator, so old.d\title yields
// d\title. With no dot past the first character, the result is the name from its second character
// on: xBMP gives BMP, and x gives nothing.
TEST(ImageExtensionTest, TakesTheTextAfterTheLastDotNeverTheFirstCharacter) {
    const struct {
        const char* name;
        const char* extension;
    } cases[] = {
        {"title.PNG", "PNG"},
        {"title.png", "png"},
        {"image\\title.jpg", "jpg"},
        {"old.d\\title", "d\\title"},
        {"xBMP", "BMP"},
        {".bmp", "bmp"},
        {"a.b.tga", "tga"},
        {"x", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ImageExtension(c.name), c.extension);
    }
}

// Hands over the string's bytes as unsigned char with their exact length, so embedded zero bytes
// are read too.
PictureHeader Read(const char* extension, const std::string& bytes) {
    return ReadPictureHeader(extension, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// Appends `extra` zero bytes, giving a header exactly enough data behind it or one byte too
// little.
std::string Padded(std::string bytes, std::size_t extra) { return bytes + std::string(extra, '\0'); }

// Writes v little-endian into the four bytes from `at`. The string must already be that long,
// since operator[] does not grow it.
void PutLe32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A header of `size` bytes, zero but for its format's signature: no pixel
// layout, so only its sides are weighed.
std::string Blank(PictureFormat format, std::size_t size) {
    std::string bytes(size, '\0');
    // TGA has no signature, so its blank header stays all zeros, and replacing nothing changes
    // nothing.
    const std::string signature = format == PictureFormat::Bmp   ? "BM"
                                  : format == PictureFormat::Png ? "\x89PNG\r\n\x1a\n"
                                  : format == PictureFormat::Dds ? "DDS "
                                                                 : "";
    bytes.replace(0, signature.size(), signature);
    return bytes;
}

// Fixtures in each supported format and many layouts. The extension's letter case varies, showing
// it is matched without regard to case.
TEST(PictureHeaderTest, EveryWellFormedFixtureIsAccepted) {
    const Picture picture{3, 2, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x8000FE00u, 0xFFFFFFFFu, 0u}};
    const struct {
        const char* what;
        const char* extension;
        std::string bytes;
    } cases[] = {
        {"BMP 8", "bmp", Testing::SdlBmp(picture, 8)},
        {"BMP 24", "BMP", Testing::SdlBmp(picture, 24)},
        {"BMP 32", "bmp", Testing::SdlBmp(picture, 32)},
        {"BMP top-down", "bmp", Testing::TopDownBmp(picture)},
        {"BMP 32 by hand", "bmp", Testing::Bmp32(picture, 40, 0, 0)},
        {"BMP 32 with bit fields", "bmp", Testing::Bmp32(picture, 40, 3, 0)},
        {"BMP with the 12-byte header", "bmp", Testing::CoreHeaderBmp(picture)},
        {"PNG", "png", Testing::SdlPng(picture)},
        {"palette PNG", "Png", Testing::PalettePng(picture)},
        {"TGA 24", "tga", Testing::Tga(picture, 24, false)},
        {"TGA 32", "TGA", Testing::Tga(picture, 32, false)},
        {"TGA run-length", "tga", Testing::Tga(picture, 24, true)},
        {"DDS DXT1", "dds", Testing::Dxt1Dds(0xF800, 0x001F, 0)},
        {"DDS masked", "DDS",
         Testing::MaskedDds(picture, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Read(c.extension, c.bytes).verdict, HeaderVerdict::Accepted);
    }
}

// The cap is 8192 x 8192 = 67,108,864 pixels in all, whatever the shape. 16384 x 4096 equals it
// and passes, 8193 x 8192 is 8,192 over, and 6667 x 12810 is 85,404,270. A side may reach the
// whole cap, as 1 x 67,108,864 shows, but a side of 2^32 - 1 fails even with zero height.
TEST(PictureHeaderTest, SizesAreReadByTheExtensionAndWeighedAgainstTheCapAndTheData) {
    // A DDS header needs 128 bytes, since 127 are too short. It keeps the height at offset 12 and
    // the width at 16, so this one is 128 wide and 64 high.
    std::string dds = Blank(PictureFormat::Dds, 128);
    PutLe32(dds, 12, 64);  // height first
    PutLe32(dds, 16, 128);
    // The old 12-byte header: 16-bit sides.
    const std::string core = Testing::CoreHeaderBmp(Picture{4, 4, std::vector<std::uint32_t>(16)});
    // 100 x 100 TGA, 3 bytes a pixel: 30,000 bytes after the 18-byte header
    // raw; run-length packets of at most 128 pixels take at least 79 x 4.
    const std::string raw = Testing::TgaHeaderOnly(100, 100, 24, false);
    // Run-length packets: 10,000 pixels need ceil(10000 / 128) = 79 packets of one count byte and
    // three pixel bytes. So 316 bytes behind the header pass and 315 fail, and raw data passes at
    // 30,000 and fails at 29,999.
    const std::string packed = Testing::TgaHeaderOnly(100, 100, 24, true);
    // 4096 x 4096 BMP, 24 bits: rows of 12,288 bytes.
    const std::string bmp = Testing::BmpHeaderOnly(4096, 4096, 24, 0);
    // 12,288 x 4,096 = 50,331,648 bytes. The cases pad the 54-byte header so the whole input is
    // this long or one byte less. Run-length BMP (compression 1) is weighed only against the cap,
    // not the data.
    const std::int64_t bmp_pixels = 12288 * 4096;
    // A real 1 x 1 PNG, read below as if it were a BMP.
    const std::string png = Testing::SdlPng(Picture{1, 1, {0xFFFFFFFFu}});
    const struct {
        const char* what;
        const char* extension;
        std::string bytes;
        PictureFormat format;
        HeaderVerdict verdict;
        std::int64_t width;
        std::int64_t height;
    } cases[] = {
        {"BMP 300 x 100", "BMP", Testing::BmpHeaderOnly(300, 100, 0, 0), PictureFormat::Bmp,
         HeaderVerdict::Accepted, 300, 100},
        {"BMP top-down", "bmp", Testing::BmpHeaderOnly(5, -7, 0, 0), PictureFormat::Bmp,
         HeaderVerdict::Accepted, 5, 7},
        {"BMP with a negative width", "bmp", Testing::BmpHeaderOnly(-5, 7, 0, 0), PictureFormat::Bmp,
         HeaderVerdict::Accepted, 5, 7},
        {"BMP with the 12-byte header", "BMP", core, PictureFormat::Bmp, HeaderVerdict::Accepted, 4, 4},
        {"PNG 640 x 480", "Png", Testing::PngHeaderOnly(640, 480), PictureFormat::Png,
         HeaderVerdict::Accepted, 640, 480},
        {"DDS height before width", "dds", dds, PictureFormat::Dds, HeaderVerdict::Accepted, 128, 64},
        {"TGA 10000 x 3", "TGA", Testing::TgaHeaderOnly(10000, 3, 0, false), PictureFormat::Tga,
         HeaderVerdict::Accepted, 10000, 3},
        // Long thin pictures: only their pixel count counts.
        {"PNG 20000 x 16", "png", Testing::PngHeaderOnly(20000, 16), PictureFormat::Png,
         HeaderVerdict::Accepted, 20000, 16},
        {"TGA 40000 x 16", "tga", Testing::TgaHeaderOnly(40000, 16, 0, false), PictureFormat::Tga,
         HeaderVerdict::Accepted, 40000, 16},
        {"PNG 1 x 8192^2: the longest side the cap allows", "PNG", Testing::PngHeaderOnly(1, 8192 * 8192),
         PictureFormat::Png, HeaderVerdict::Accepted, 1, 8192 * 8192},
        {"PNG at the cap", "png", Testing::PngHeaderOnly(16384, 4096), PictureFormat::Png,
         HeaderVerdict::Accepted, 16384, 4096},
        {"PNG (8192^2 + 1) x 1", "PNG", Testing::PngHeaderOnly(8192 * 8192 + 1, 1), PictureFormat::Png,
         HeaderVerdict::TooLarge, 8192 * 8192 + 1, 1},
        {"PNG 2^32 - 1 x 0: no pixels, but a side no row could hold", "PNG",
         Testing::PngHeaderOnly(0xFFFFFFFFu, 0), PictureFormat::Png, HeaderVerdict::TooLarge, 0xFFFFFFFFu, 0},
        {"PNG 8193 x 8192", "PNG", Testing::PngHeaderOnly(8193, 8192), PictureFormat::Png,
         HeaderVerdict::TooLarge, 8193, 8192},
        {"PNG 16384 x 16384", "png", Testing::PngHeaderOnly(16384, 16384), PictureFormat::Png,
         HeaderVerdict::TooLarge, 16384, 16384},
        {"BMP height -2^31", "BMP", Testing::BmpHeaderOnly(1, std::numeric_limits<int>::min(), 0, 0),
         PictureFormat::Bmp, HeaderVerdict::TooLarge, 1, std::int64_t{1} << 31},
        {"BMP bomb 16384 x 16384", "bmp", Testing::BmpHeaderOnly(16384, 16384, 24, 0), PictureFormat::Bmp,
         HeaderVerdict::TooLarge, 16384, 16384},
        {"BMP top-down bomb", "bmp", Testing::BmpHeaderOnly(16384, -16384, 24, 0), PictureFormat::Bmp,
         HeaderVerdict::TooLarge, 16384, 16384},
        {"TGA bomb 6667 x 12810", "tga", Testing::TgaHeaderOnly(6667, 12810, 24, false), PictureFormat::Tga,
         HeaderVerdict::TooLarge, 6667, 12810},
        {"TGA 65535 x 16", "tga", Testing::TgaHeaderOnly(65535, 16, 8, true), PictureFormat::Tga,
         HeaderVerdict::MoreThanTheData, 65535, 16},
        {"BMP without its pixels", "bmp", bmp, PictureFormat::Bmp, HeaderVerdict::MoreThanTheData, 4096,
         4096},
        {"BMP one byte short", "bmp", Padded(bmp, bmp_pixels - 54 - 1), PictureFormat::Bmp,
         HeaderVerdict::MoreThanTheData, 4096, 4096},
        {"BMP holding its pixels", "bmp", Padded(bmp, bmp_pixels - 54), PictureFormat::Bmp,
         HeaderVerdict::Accepted, 4096, 4096},
        {"BMP run-length: only the cap", "bmp", Testing::BmpHeaderOnly(4096, 4096, 8, 1), PictureFormat::Bmp,
         HeaderVerdict::Accepted, 4096, 4096},
        {"TGA without its pixels", "tga", raw, PictureFormat::Tga, HeaderVerdict::MoreThanTheData, 100, 100},
        {"TGA one byte short", "tga", Padded(raw, 29999), PictureFormat::Tga, HeaderVerdict::MoreThanTheData,
         100, 100},
        {"TGA holding its pixels", "tga", Padded(raw, 30000), PictureFormat::Tga, HeaderVerdict::Accepted,
         100, 100},
        {"run-length TGA too short for its packets", "tga", Padded(packed, 315), PictureFormat::Tga,
         HeaderVerdict::MoreThanTheData, 100, 100},
        {"run-length TGA long enough", "tga", Padded(packed, 316), PictureFormat::Tga,
         HeaderVerdict::Accepted, 100, 100},
        // The name gives the format; content of another format is refused
        // after its sizes are read in the named format's places.
        {"PNG named BMP", "bmp", png, PictureFormat::Bmp, HeaderVerdict::TooLarge, 0x100, 0x06080100},
        {"BMP named PNG", "png", Testing::BmpHeaderOnly(3, 2, 24, 0), PictureFormat::Png,
         HeaderVerdict::OtherContent, 0x300, 0x200},
        {"BMP named TGA", "tga", Testing::BmpHeaderOnly(3, 2, 24, 0), PictureFormat::Tga,
         HeaderVerdict::OtherContent, 0, 40},
        {"TGA named BMP", "bmp", Padded(raw, 30000), PictureFormat::Bmp, HeaderVerdict::OtherContent, 0, 0},
        {"DDS named TGA", "tga", Testing::Dxt1Dds(0xF800, 0x001F, 0), PictureFormat::Tga,
         HeaderVerdict::OtherContent, 4, 0},
        {"jpg", "jpg", Blank(PictureFormat::Tga, 64), PictureFormat::Bmp, HeaderVerdict::UnsupportedExtension,
         0, 0},
        {"empty extension", "", Blank(PictureFormat::Tga, 64), PictureFormat::Bmp,
         HeaderVerdict::UnsupportedExtension, 0, 0},
        {"BMPX", "BMPX", Blank(PictureFormat::Bmp, 64), PictureFormat::Bmp,
         HeaderVerdict::UnsupportedExtension, 0, 0},
        {"BMP of 25 bytes", "BMP", Blank(PictureFormat::Bmp, 25), PictureFormat::Bmp, HeaderVerdict::TooShort,
         0, 0},
        {"BMP of 33 bytes", "bmp", bmp.substr(0, 33), PictureFormat::Bmp, HeaderVerdict::TooShort, 0, 0},
        {"PNG of 23 bytes", "PNG", Testing::PngHeaderOnly(1, 1).substr(0, 23), PictureFormat::Png,
         HeaderVerdict::TooShort, 0, 0},
        {"DDS of 127 bytes", "DDS", Blank(PictureFormat::Dds, 127), PictureFormat::Dds,
         HeaderVerdict::TooShort, 0, 0},
        {"TGA of 15 bytes", "TGA", Blank(PictureFormat::Tga, 15), PictureFormat::Tga, HeaderVerdict::TooShort,
         0, 0},
        {"TGA of 17 bytes", "tga", raw.substr(0, 17), PictureFormat::Tga, HeaderVerdict::TooShort, 0, 0},
    };
    // Sides are checked even on refusal, to show how far reading got. TooShort and
    // UnsupportedExtension leave 0 x 0, while OtherContent and TooLarge keep the sides read at the
    // named format's places. A PNG named BMP has sides large enough to hit the cap before its
    // content is judged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PictureHeader header = Read(c.extension, c.bytes);
        // With no format named (jpg, an empty extension or BMPX), format still reads Bmp, so only
        // the verdict tells these apart from a BMP.
        EXPECT_EQ(header.format, c.format);
        EXPECT_EQ(header.verdict, c.verdict);
        // Sides are 64-bit and come back without sign, so a top-down or negative-width BMP reports
        // its size, and a height of -2^31 reads as 2^31 rather than overflowing.
        EXPECT_EQ(header.width, c.width);
        EXPECT_EQ(header.height, c.height);
    }
}

// Beyond the sides, the header gives bits per pixel, BMP row order, BMP alpha use, TGA column
// order and BMP palette length. In these cases bmp_alpha is set only for 32-bit bit fields behind
// a 108-byte header with a non-zero alpha mask. A 124-byte header without compression, or a
// 40-byte one with bit fields, leaves it false.
TEST(PictureHeaderTest, ReadsWhatTheDecoderNeedsBeyondTheSizes) {
    const Picture picture{3, 2, std::vector<std::uint32_t>(6, 0xFFFF0000u)};
    const std::string right_to_left = Testing::RightToLeftTga(picture, 24, false);
    // An 8-bit BMP with two palette colours, so palette_entries must read 2, not the 256 the depth
    // allows.
    const std::string short_palette = Testing::ShortPaletteBmp(8, {0, 1, 0}, {0xFF0000u, 0x0000FFu});
    const struct {
        const char* what;
        const char* extension;
        std::string bytes;
        unsigned bits_per_pixel;
        bool top_down;
        bool bmp_alpha;
        bool right_to_left;
        std::uint32_t palette_entries;
    } cases[] = {
        {"BMP 24", "bmp", Testing::SdlBmp(picture, 24), 24, false, false, false, 0},
        {"BMP top-down", "bmp", Testing::TopDownBmp(picture), 24, true, false, false, 0},
        {"BMP with two colours of 256", "bmp", short_palette, 8, false, false, false, 2},
        {"BMP 32 without compression, V5 header naming an alpha mask", "bmp",
         Testing::Bmp32(picture, 124, 0, 0xFF000000u), 32, false, false, false, 0},
        {"BMP 32, bit fields after a 40-byte header", "bmp", Testing::Bmp32(picture, 40, 3, 0), 32, false,
         false, false, 0},
        {"BMP 32, bit fields, V4 header, alpha mask 0", "bmp", Testing::Bmp32(picture, 108, 3, 0), 32, false,
         false, false, 0},
        {"BMP 32, bit fields, V4 header with an alpha mask", "bmp",
         Testing::Bmp32(picture, 108, 3, 0xFF000000u), 32, false, true, false, 0},
        {"BMP with the 12-byte header", "bmp", Testing::CoreHeaderBmp(picture), 24, false, false, false, 0},
        {"TGA left to right", "tga", Testing::Tga(picture, 32, false), 32, false, false, false, 0},
        {"TGA right to left", "tga", right_to_left, 24, false, false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PictureHeader header = Read(c.extension, c.bytes);
        EXPECT_EQ(header.verdict, HeaderVerdict::Accepted);
        EXPECT_EQ(header.bits_per_pixel, c.bits_per_pixel);
        EXPECT_EQ(header.top_down, c.top_down);
        EXPECT_EQ(header.bmp_alpha, c.bmp_alpha);
        EXPECT_EQ(header.right_to_left, c.right_to_left);
        EXPECT_EQ(header.palette_entries, c.palette_entries);
    }
}

}  // namespace
}  // namespace Fennisk
