#include "src/image_size.h"

#include <gtest/gtest.h>

#include <string>

namespace Fennisk {
namespace {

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

std::string Bytes(std::size_t size) { return std::string(size, '\0'); }

void PutLe32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void PutBe32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}
void PutLe16(std::string& s, std::size_t at, std::uint32_t v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

TEST(ReadImageSizeTest, ReadsEachFormatsHeaderFieldsIgnoringExtensionCase) {
    std::string bmp = Bytes(26);
    PutLe32(bmp, 18, 300);
    PutLe32(bmp, 22, 100);
    std::string top_down = Bytes(26);
    PutLe32(top_down, 18, 5);
    PutLe32(top_down, 22, static_cast<std::uint32_t>(-7));
    std::string png = Bytes(24);
    PutBe32(png, 16, 640);
    PutBe32(png, 20, 480);
    std::string dds = Bytes(20);
    PutLe32(dds, 12, 64);  // height first
    PutLe32(dds, 16, 128);
    std::string tga = Bytes(16);
    PutLe16(tga, 12, 40000 / 4);
    PutLe16(tga, 14, 3);
    std::string core = Bytes(26);  // the old 12-byte header: 16-bit sides
    PutLe32(core, 14, 12);
    PutLe16(core, 18, 4);
    PutLe16(core, 20, 4);
    PutLe16(core, 22, 1);
    PutLe16(core, 24, 24);
    std::string at_cap = Bytes(24);  // exactly 8192 x 8192 pixels
    PutBe32(at_cap, 16, 16384);
    PutBe32(at_cap, 20, 4096);
    // Long thin pictures: only their pixel count counts.
    std::string long_thin = Bytes(24);
    PutBe32(long_thin, 16, 20000);
    PutBe32(long_thin, 20, 16);
    std::string one_row = Bytes(24);  // 1 x 8192 x 8192: the longest side the cap allows
    PutBe32(one_row, 16, 1);
    PutBe32(one_row, 20, 8192u * 8192u);
    std::string tga_wide = Bytes(16);
    PutLe16(tga_wide, 12, 40000);
    PutLe16(tga_wide, 14, 16);

    const struct {
        const char* extension;
        const std::string* data;
        int width;
        int height;
    } cases[] = {
        {"BMP", &bmp, 300, 100},       {"bmp", &top_down, 5, 7},       {"Png", &png, 640, 480},
        {"dds", &dds, 128, 64},        {"TGA", &tga, 10000, 3},        {"BMP", &core, 4, 4},
        {"png", &at_cap, 16384, 4096}, {"png", &long_thin, 20000, 16}, {"PNG", &one_row, 1, 8192 * 8192},
        {"tga", &tga_wide, 40000, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extension);
        int width = -1;
        int height = -1;
        ASSERT_EQ(ReadImageSize(c.extension, reinterpret_cast<const unsigned char*>(c.data->data()),
                                c.data->size(), width, height),
                  ImageSizeResult::Ok);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}

TEST(ReadImageSizeTest, RefusesOtherExtensionsShortHeadersAndHugeSides) {
    std::string png = Bytes(24);  // no pixels in all, but a side no row could hold
    PutBe32(png, 16, 0xFFFFFFFFu);
    PutBe32(png, 20, 0);
    std::string one_row = Bytes(24);
    PutBe32(one_row, 16, 8192u * 8192u + 1);
    PutBe32(one_row, 20, 1);
    std::string bmp = Bytes(26);
    PutLe32(bmp, 18, 1);
    PutLe32(bmp, 22, 0x80000000u);  // the most negative height
    std::string over_cap = Bytes(24);
    PutBe32(over_cap, 16, 8193);
    PutBe32(over_cap, 20, 8192);
    std::string tga_over_cap = Bytes(16);
    PutLe16(tga_over_cap, 12, 6667);
    PutLe16(tga_over_cap, 14, 12810);

    const struct {
        const char* what;
        const char* extension;
        std::string data;
        ImageSizeResult result;
    } cases[] = {
        {"jpg", "jpg", Bytes(64), ImageSizeResult::UnsupportedExtension},
        {"empty extension", "", Bytes(64), ImageSizeResult::UnsupportedExtension},
        {"BMPX", "BMPX", Bytes(64), ImageSizeResult::UnsupportedExtension},
        {"BMP of 25 bytes", "BMP", Bytes(25), ImageSizeResult::TooShort},
        {"PNG of 23 bytes", "PNG", Bytes(23), ImageSizeResult::TooShort},
        {"DDS of 19 bytes", "DDS", Bytes(19), ImageSizeResult::TooShort},
        {"TGA of 15 bytes", "TGA", Bytes(15), ImageSizeResult::TooShort},
        {"PNG 2^32 - 1 x 0", "PNG", png, ImageSizeResult::TooLarge},
        {"PNG (8192 x 8192 + 1) x 1", "PNG", one_row, ImageSizeResult::TooLarge},
        {"BMP height -2^31", "BMP", bmp, ImageSizeResult::TooLarge},
        {"PNG 8193 x 8192", "PNG", over_cap, ImageSizeResult::TooLarge},
        {"TGA 6667 x 12810", "TGA", tga_over_cap, ImageSizeResult::TooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int width = 11;
        int height = 12;
        EXPECT_EQ(ReadImageSize(c.extension, reinterpret_cast<const unsigned char*>(c.data.data()),
                                c.data.size(), width, height),
                  c.result);
        EXPECT_EQ(width, 11);
        EXPECT_EQ(height, 12);
    }
}

TEST(PowerOfTwoTest, SmallestPowerOfTwoAtLeastTheSizeAndAtLeastTwo) {
    const struct {
        int n;
        int expected;
    } cases[] = {{-5, 2},   {0, 2},     {1, 2},      {2, 2},       {3, 4},        {64, 64},
                 {65, 128}, {480, 512}, {640, 1024}, {1025, 2048}, {16384, 16384}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(NextPowerOfTwoF(c.n), c.expected);
        if (c.n >= 0) {
            EXPECT_EQ(NextPowerOfTwo(static_cast<unsigned>(c.n)), static_cast<unsigned>(c.expected));
        }
    }
}

TEST(FitTextureSizeTest, EachAxisItsOwnPowerOfTwoResampledAbove1024) {
    const struct {
        int width, height;
        int tex_width, tex_height;
        bool resample;
        int draw_width, draw_height;
    } cases[] = {
        {640, 480, 1024, 512, false, 640, 480},
        {300, 100, 512, 128, false, 300, 100},
        {1, 1, 2, 2, false, 1, 1},
        {1024, 1024, 1024, 1024, false, 1024, 1024},
        {2048, 100, 1024, 128, true, 1024, 100},
        {100, 1500, 128, 1024, true, 100, 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const TextureFit fit = FitTextureSize(c.width, c.height);
        EXPECT_EQ(fit.tex_width, c.tex_width);
        EXPECT_EQ(fit.tex_height, c.tex_height);
        EXPECT_EQ(fit.resample, c.resample);
        EXPECT_EQ(fit.draw_width, c.draw_width);
        EXPECT_EQ(fit.draw_height, c.draw_height);
    }
}

}  // namespace
}  // namespace Fennisk
