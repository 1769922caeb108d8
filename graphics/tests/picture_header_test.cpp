#include "src/picture_header.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/image_fixtures.h"

namespace Fennisk {
namespace {

using Testing::Picture;

PictureHeader Inspect(const std::string& bytes) {
    return InspectPictureHeader(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string Padded(std::string bytes, std::size_t extra) { return bytes + std::string(extra, '\0'); }

TEST(PictureHeaderTest, EveryWellFormedFixtureIsAccepted) {
    const Picture picture{3, 2, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x8000FE00u, 0xFFFFFFFFu, 0u}};
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"BMP 8", Testing::SdlBmp(picture, 8)},
        {"BMP 24", Testing::SdlBmp(picture, 24)},
        {"BMP 32", Testing::SdlBmp(picture, 32)},
        {"BMP top-down", Testing::TopDownBmp(picture)},
        {"BMP 32 by hand", Testing::Bmp32(picture, 40, 0, 0)},
        {"BMP 32 with bit fields", Testing::Bmp32(picture, 40, 3, 0)},
        {"BMP with the 12-byte header", Testing::CoreHeaderBmp(picture)},
        {"PNG", Testing::SdlPng(picture)},
        {"palette PNG", Testing::PalettePng(picture)},
        {"TGA 24", Testing::Tga(picture, 24, false)},
        {"TGA 32", Testing::Tga(picture, 32, false)},
        {"TGA run-length", Testing::Tga(picture, 24, true)},
        {"DDS DXT1", Testing::Dxt1Dds(0xF800, 0x001F, 0)},
        {"DDS masked", Testing::MaskedDds(picture, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Inspect(c.bytes).verdict, HeaderVerdict::Accepted);
    }
}

TEST(PictureHeaderTest, ClaimsAreWeighedAgainstTheCapAndTheData) {
    // 100 x 100 TGA, 3 bytes a pixel: 30,000 bytes after the 18-byte header
    // raw; run-length packets of at most 128 pixels take at least 79 x 4.
    const std::string raw = Testing::TgaHeaderOnly(100, 100, 24, false);
    const std::string packed = Testing::TgaHeaderOnly(100, 100, 24, true);
    // 4096 x 4096 BMP, 24 bits: rows of 12,288 bytes.
    const std::string bmp = Testing::BmpHeaderOnly(4096, 4096, 24, 0);
    const std::int64_t bmp_pixels = 12288 * 4096;
    const struct {
        const char* what;
        std::string bytes;
        PictureFormat format;
        HeaderVerdict verdict;
        std::int64_t width;
        std::int64_t height;
    } cases[] = {
        {"TGA bomb 6667 x 12810", Testing::TgaHeaderOnly(6667, 12810, 24, false), PictureFormat::Tga,
         HeaderVerdict::TooLarge, 6667, 12810},
        {"BMP bomb 16384 x 16384", Testing::BmpHeaderOnly(16384, 16384, 24, 0), PictureFormat::Bmp,
         HeaderVerdict::TooLarge, 16384, 16384},
        {"PNG 16384 x 16384", Testing::PngHeaderOnly(16384, 16384), PictureFormat::Png,
         HeaderVerdict::TooLarge, 16384, 16384},
        {"PNG 20000 x 16", Testing::PngHeaderOnly(20000, 16), PictureFormat::Png, HeaderVerdict::Accepted,
         20000, 16},
        {"PNG 1 x 8192^2", Testing::PngHeaderOnly(1, 8192 * 8192), PictureFormat::Png,
         HeaderVerdict::Accepted, 1, 8192 * 8192},
        {"PNG (8192^2 + 1) x 1", Testing::PngHeaderOnly(8192 * 8192 + 1, 1), PictureFormat::Png,
         HeaderVerdict::TooLarge, 8192 * 8192 + 1, 1},
        {"TGA 65535 x 16", Testing::TgaHeaderOnly(65535, 16, 8, true), PictureFormat::Tga,
         HeaderVerdict::MoreThanTheData, 65535, 16},
        {"PNG at the cap", Testing::PngHeaderOnly(16384, 4096), PictureFormat::Png, HeaderVerdict::Accepted,
         16384, 4096},
        {"BMP top-down bomb", Testing::BmpHeaderOnly(16384, -16384, 24, 0), PictureFormat::Bmp,
         HeaderVerdict::TooLarge, 16384, 16384},
        {"BMP without its pixels", bmp, PictureFormat::Bmp, HeaderVerdict::MoreThanTheData, 4096, 4096},
        {"BMP one byte short", Padded(bmp, bmp_pixels - 54 - 1), PictureFormat::Bmp,
         HeaderVerdict::MoreThanTheData, 4096, 4096},
        {"BMP holding its pixels", Padded(bmp, bmp_pixels - 54), PictureFormat::Bmp, HeaderVerdict::Accepted,
         4096, 4096},
        {"BMP run-length: only the cap", Testing::BmpHeaderOnly(4096, 4096, 8, 1), PictureFormat::Bmp,
         HeaderVerdict::Accepted, 4096, 4096},
        {"TGA without its pixels", raw, PictureFormat::Tga, HeaderVerdict::MoreThanTheData, 100, 100},
        {"TGA one byte short", Padded(raw, 29999), PictureFormat::Tga, HeaderVerdict::MoreThanTheData, 100,
         100},
        {"TGA holding its pixels", Padded(raw, 30000), PictureFormat::Tga, HeaderVerdict::Accepted, 100, 100},
        {"run-length TGA too short for its packets", Padded(packed, 315), PictureFormat::Tga,
         HeaderVerdict::MoreThanTheData, 100, 100},
        {"run-length TGA long enough", Padded(packed, 316), PictureFormat::Tga, HeaderVerdict::Accepted, 100,
         100},
        {"TGA of 17 bytes", raw.substr(0, 17), PictureFormat::Tga, HeaderVerdict::TooShort, 0, 0},
        {"PNG of 23 bytes", Testing::PngHeaderOnly(1, 1).substr(0, 23), PictureFormat::Png,
         HeaderVerdict::TooShort, 0, 0},
        {"BMP of 33 bytes", bmp.substr(0, 33), PictureFormat::Bmp, HeaderVerdict::TooShort, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PictureHeader header = Inspect(c.bytes);
        EXPECT_EQ(header.format, c.format);
        EXPECT_EQ(header.verdict, c.verdict);
        EXPECT_EQ(header.width, c.width);
        EXPECT_EQ(header.height, c.height);
    }
}

}  // namespace
}  // namespace Fennisk
