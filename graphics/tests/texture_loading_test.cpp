/*
 * Tests vynTexture, which decodes pictures from memory or from a file named by a script path, keys
 * them against g_ColorKey and places them top-left of a texture. The image fixtures build the BMP,
 * PNG, TGA and DDS bytes from a Picture. The tests expect the texture's sides rounded up to powers
 * of two and capped at 1024, with wider pictures resampled. The fixture points the installed fake
 * host at a RecordingRenderDevice, and tests read its FakeTexture results back pixel by pixel;
 * they clear the device or make it refuse to see loads end without a texture. Faults reach either
 * stderr, captured with gtest's CaptureStderr, or the MessageRecorder, and each test pins down
 * which one and the exact text.
 */
#include <fennisk/vyn_texture.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <fennisk/color_key.h>
#include <fennisk/testing/recording_render_device.h>
#include <lorquin/testing/current_folder.h>
#include <lorquin/testing/message_recorder.h>
#include <lorquin/testing/scratch_folder.h>

#include "tests/platform/image_fixtures.h"
#include <fennisk/testing/installed_fake_host.h>

namespace Fennisk {
namespace {

using Testing::FakeTexture;
using Testing::InstalledFakeHost;
using Testing::Picture;
using Testing::RecordingRenderDevice;

constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kKeyGreen = 0xFF00FF00u;
// Green one step short of the key; it must survive keying, which shows the key matches on every
// bit, not on nearness.
constexpr std::uint32_t kNearGreen = 0xFF00FE00u;

// 3 x 2: red, keyed green, blue / green 254, white, red.
Picture KeyedPicture() { return Picture{3, 2, {kRed, kKeyGreen, kBlue, kNearGreen, kWhite, kRed}}; }

// Members are built in declaration order, so device_ exists before host_ and is destroyed after
// it; the constructor body then points the host at device_.
class TextureLoadingTest : public ::testing::Test {
protected:
    TextureLoadingTest() { host_.render_device = &device_; }

    // Downcasts to FakeTexture, whose size and pixels the tests read; the EXPECT only records a
    // failure when no texture was made.
    const FakeTexture& Loaded(const vynTexture& texture) {
        EXPECT_NE(texture.texture, nullptr);
        return static_cast<const FakeTexture&>(*texture.texture);
    }

    // Loads from the string's bytes and size; the name's extension picks the decoder and also
    // names the picture in any message.
    bool Load(vynTexture& texture, const char* name, const std::string& bytes) {
        return texture.LoadImageFromMemory(name, bytes.data(), bytes.size());
    }

    RecordingRenderDevice device_;
    InstalledFakeHost host_;
    Lorquin::Testing::MessageRecorder messages_;
};

// A fresh vynTexture has every size at zero and no texture.
TEST_F(TextureLoadingTest, SizesStartAtZero) {
    vynTexture texture;
    EXPECT_EQ(texture.width, 0);
    EXPECT_EQ(texture.height, 0);
    EXPECT_EQ(texture.tex_width, 0);
    EXPECT_EQ(texture.tex_height, 0);
    EXPECT_EQ(texture.texture, nullptr);
}

// Each case holds the same 3 x 2 picture in another format or bit depth, and the extension's
// letter case does not matter. Width 3 rounds up to a texture 4 wide, height 2 stays 2, and column
// 3 is padding.
TEST_F(TextureLoadingTest, EveryFormatDecodesToItsPixelsWithTheKeyExactOnAllBits) {
    const Picture picture = KeyedPicture();
    // What every 32-bit decoder must give: pure green keyed to transparent
    // black, green 254 kept.
    const std::vector<std::uint32_t> keyed = {kRed, 0u, kBlue, kNearGreen, kWhite, kRed};
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"bmp8.bmp", Testing::SdlBmp(picture, 8)},
        {"bmp24.BMP", Testing::SdlBmp(picture, 24)},
        {"bmp32.bmp", Testing::SdlBmp(picture, 32)},
        {"rgba.png", Testing::SdlPng(picture)},
        {"palette.png", Testing::PalettePng(picture)},
        {"raw24.tga", Testing::Tga(picture, 24, false)},
        {"raw32.tga", Testing::Tga(picture, 32, false)},
        {"rle24.tga", Testing::Tga(picture, 24, true)},
        {"x8r8g8b8.dds", Testing::MaskedDds(picture, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0)},
        {"a8r8g8b8.dds", Testing::MaskedDds(picture, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)},
        {"r8g8b8.dds", Testing::MaskedDds(picture, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vynTexture texture;
        ASSERT_TRUE(Load(texture, c.name, c.bytes));
        EXPECT_EQ(texture.width, 3);
        EXPECT_EQ(texture.height, 2);
        EXPECT_EQ(texture.tex_width, 4);
        EXPECT_EQ(texture.tex_height, 2);
        const FakeTexture& loaded = Loaded(texture);
        ASSERT_EQ(loaded.Width(), 4);
        ASSERT_EQ(loaded.Height(), 2);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                SCOPED_TRACE(::testing::Message() << "pixel " << x << "," << y);
                EXPECT_EQ(loaded.Pixel(x, y), keyed[y * 3 + x]);
            }
            EXPECT_EQ(loaded.Pixel(3, y), 0u) << "padding column is transparent black";
        }
    }
}

// The half-transparent red must keep its 0x80 alpha rather than be made opaque, and the fully
// transparent pixel must stay zero, in PNG, palette PNG and 32-bit TGA alike.
TEST_F(TextureLoadingTest, AlphaOfPngAndPaletteSurvives) {
    const Picture picture{2, 1, {0x80FF0000u, 0x00000000u}};
    for (const auto& [name, bytes] : {std::pair{"rgba.png", Testing::SdlPng(picture)},
                                      std::pair{"palette.png", Testing::PalettePng(picture)},
                                      std::pair{"rgba.tga", Testing::Tga(picture, 32, false)}}) {
        SCOPED_TRACE(name);
        vynTexture texture;
        ASSERT_TRUE(Load(texture, name, bytes));
        EXPECT_EQ(Loaded(texture).Pixel(0, 0), 0x80FF0000u);
        EXPECT_EQ(Loaded(texture).Pixel(1, 0), 0u);
    }
}

TEST_F(TextureLoadingTest, DxtBlocksDecodeThroughTheirPalettes) {
    // Colour 0 red, colour 1 blue; pixel i takes index (i % 2) in the colour
    // block (two bits each) and alternating alpha 255 / 0 in the DXT5 alpha
    // block (three bits each).
    std::uint32_t colour_indices = 0;
    std::uint64_t alpha_indices = 0;
    // Builds both index words for the 16 pixels of one 4 x 4 block. Pixel 3, for instance, sets
    // bit 6 of the colour word (1 shifted by 2 * 3) and bit 9 of the alpha word (1 shifted by 3 *
    // 3).
    for (int i = 0; i < 16; ++i) {
        colour_indices |= static_cast<std::uint32_t>(i % 2) << (2 * i);
        alpha_indices |= static_cast<std::uint64_t>(i % 2) << (3 * i);
    }
    const std::string dxt1 = Testing::Dxt1Dds(0xF800, 0x001F, colour_indices);
    const std::string dxt5 = Testing::Dxt5Dds(255, 0, alpha_indices, 0xF800, 0x001F, colour_indices);
    vynTexture one;
    vynTexture five;
    ASSERT_TRUE(Load(one, "block.dds", dxt1));
    ASSERT_TRUE(Load(five, "block.DDS", dxt5));
    EXPECT_EQ(one.tex_width, 4);
    EXPECT_EQ(one.tex_height, 4);
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        const int x = i % 4;
        const int y = i / 4;
        EXPECT_EQ(Loaded(one).Pixel(x, y), i % 2 ? kBlue : kRed);
        // The DXT5 odd pixels keep their blue colour bits with alpha 0, so the block's
        // transparency is not turned into transparent black.
        EXPECT_EQ(Loaded(five).Pixel(x, y), i % 2 ? 0x000000FFu : kRed);
    }
}

// A 640 x 480 picture gets a 1024 x 512 texture while the sizes report the picture itself.
// Everything right of column 639 or below row 479 is transparent black.
TEST_F(TextureLoadingTest, ImagePlacedTopLeftOfATransparentTexture) {
    Picture picture{640, 480, std::vector<std::uint32_t>(640 * 480, kWhite)};
    vynTexture texture;
    ASSERT_TRUE(Load(texture, "title.png", Testing::SdlPng(picture)));
    EXPECT_EQ(texture.width, 640);
    EXPECT_EQ(texture.height, 480);
    EXPECT_EQ(texture.tex_width, 1024);
    EXPECT_EQ(texture.tex_height, 512);
    const FakeTexture& loaded = Loaded(texture);
    EXPECT_EQ(loaded.Pixel(639, 479), kWhite);
    EXPECT_EQ(loaded.Pixel(640, 0), 0u);
    EXPECT_EQ(loaded.Pixel(0, 480), 0u);
    EXPECT_EQ(loaded.Pixel(1023, 511), 0u);
}

TEST_F(TextureLoadingTest, ImagesAbove1024AreResampledToTheCappedTexture) {
    // 2048 x 100: left half red, right half blue.
    Picture picture{2048, 100, std::vector<std::uint32_t>(2048 * 100)};
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 2048; ++x) picture.argb[y * 2048 + x] = x < 1024 ? kRed : kBlue;
    vynTexture texture;
    ASSERT_TRUE(Load(texture, "wide.tga", Testing::Tga(picture, 24, true)));
    // The width is capped at 1024, halving the picture, and the reported width follows the
    // texture. Height 100 rounds up to a 128-row texture and, by the checks below, is stretched
    // over all of it, so row 127 still holds picture.
    EXPECT_EQ(texture.tex_width, 1024);
    EXPECT_EQ(texture.tex_height, 128);
    EXPECT_EQ(texture.width, 1024);
    EXPECT_EQ(texture.height, 100);
    const FakeTexture& loaded = Loaded(texture);
    // The whole texture is covered, the halves squeezed to 512 columns each.
    EXPECT_EQ(loaded.Pixel(0, 0), kRed);
    // Columns 510 and 513 sit just either side of column 512, where the red half ends.
    EXPECT_EQ(loaded.Pixel(510, 127), kRed);
    EXPECT_EQ(loaded.Pixel(513, 0), kBlue);
    EXPECT_EQ(loaded.Pixel(1023, 127), kBlue);
}

TEST_F(TextureLoadingTest, ALongThinPictureIsResampledIntoABand) {
    // Few pixels in all, however long: it costs what a 566 x 566 picture
    // costs and draws as a band 1024 wide. Red, then blue from column 5000.
    const struct {
        const char* name;
        int width;
        int height;
        int tex_height;
    } cases[] = {{"band.png", 20000, 16, 16}, {"strip.png", 16000, 8, 8}, {"thread.png", 40000, 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Picture picture{c.width, c.height, std::vector<std::uint32_t>(std::size_t(c.width) * c.height)};
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                picture.argb[std::size_t(y) * c.width + x] = x < 5000 ? kRed : kBlue;
        vynTexture texture;
        ::testing::internal::CaptureStderr();
        // Resampling a picture of this shape is no fault, so stderr must stay empty.
        ASSERT_TRUE(Load(texture, c.name, Testing::SdlPng(picture)));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(texture.tex_width, 1024);
        EXPECT_EQ(texture.tex_height, c.tex_height);
        EXPECT_EQ(texture.width, 1024);
        EXPECT_EQ(texture.height, c.height);
        const FakeTexture& loaded = Loaded(texture);
        const int boundary = 5000 * 1024 / c.width;  // where column 5000 lands
        EXPECT_EQ(loaded.Pixel(0, 0), kRed);
        // The checks stay two columns clear of the boundary, where either colour may fall. The
        // boundary is 5000 * 1024 / 20000 = 256 for the band, 320 for the 16000-wide strip and 128
        // for the 40000-wide thread.
        EXPECT_EQ(loaded.Pixel(boundary - 2, c.tex_height - 1), kRed);
        EXPECT_EQ(loaded.Pixel(boundary + 2, 0), kBlue);
        EXPECT_EQ(loaded.Pixel(1023, c.tex_height - 1), kBlue);
    }
}

// A top-down BMP must come out 3 rows high in a 4-row texture, with its first stored row at the
// top.
TEST_F(TextureLoadingTest, TopDownBmpKeepsItsHeightAndRowOrder) {
    const Picture picture{2, 3, {kRed, kRed, kWhite, kWhite, kBlue, kBlue}};
    vynTexture texture;
    ASSERT_TRUE(Load(texture, "down.bmp", Testing::TopDownBmp(picture)));
    EXPECT_EQ(texture.height, 3);
    EXPECT_EQ(texture.tex_height, 4);
    EXPECT_EQ(Loaded(texture).Pixel(0, 0), kRed);
    EXPECT_EQ(Loaded(texture).Pixel(1, 2), kBlue);
}

TEST_F(TextureLoadingTest, ThirtyTwoBitBmpHasAlphaOnlyWithAnAlphaMask) {
    // Every fourth byte 0x80: red, green, blue / green 254, white, red.
    Picture picture = KeyedPicture();
    // Keeps each colour and sets every alpha byte to 0x80.
    for (std::uint32_t& p : picture.argb) p = (p & 0xFFFFFFu) | 0x80000000u;
    // Where the alpha byte is ignored, the picture reads as opaque and pure green is keyed as
    // usual.
    const std::vector<std::uint32_t> opaque = {kRed, 0u, kBlue, kNearGreen, kWhite, kRed};
    const std::vector<std::uint32_t> half = picture.argb;  // not the key: its alpha differs
    // Only bit-field compression with a V4 or V5 header naming an alpha mask gives the picture its
    // half alpha. No compression ignores even a named mask, and a 40-byte header or a mask of 0
    // ignores the alpha too.
    const struct {
        const char* what;
        std::string bytes;
        const std::vector<std::uint32_t>& expected;
    } cases[] = {
        {"no compression", Testing::Bmp32(picture, 40, 0, 0), opaque},
        {"no compression, V5 header naming an alpha mask", Testing::Bmp32(picture, 124, 0, 0xFF000000u),
         opaque},
        {"bit fields after a 40-byte header", Testing::Bmp32(picture, 40, 3, 0), opaque},
        {"bit fields, V4 header, alpha mask 0", Testing::Bmp32(picture, 108, 3, 0), opaque},
        {"bit fields, V4 header with an alpha mask", Testing::Bmp32(picture, 108, 3, 0xFF000000u), half},
        {"bit fields, V5 header with an alpha mask", Testing::Bmp32(picture, 124, 3, 0xFF000000u), half},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vynTexture texture;
        ASSERT_TRUE(Load(texture, "fourth.bmp", c.bytes));
        ASSERT_NE(texture.texture, nullptr);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                SCOPED_TRACE(::testing::Message() << "pixel " << x << "," << y);
                EXPECT_EQ(Loaded(texture).Pixel(x, y), c.expected[y * 3 + x]);
            }
        }
    }
}

// The 12-byte header still yields a 4 x 4 picture in a 4 x 4 texture; entry 5 of the pixel list is
// (1, 1), which holds the key.
TEST_F(TextureLoadingTest, BmpWithTheOldTwelveByteHeaderLoads) {
    Picture picture{4, 4, std::vector<std::uint32_t>(16, kWhite)};
    picture.argb[0] = kRed;
    picture.argb[5] = kKeyGreen;
    picture.argb[15] = kBlue;
    vynTexture texture;
    ASSERT_TRUE(Load(texture, "core.bmp", Testing::CoreHeaderBmp(picture)));
    EXPECT_EQ(texture.width, 4);
    EXPECT_EQ(texture.height, 4);
    EXPECT_EQ(texture.tex_width, 4);
    EXPECT_EQ(texture.tex_height, 4);
    const FakeTexture& loaded = Loaded(texture);
    EXPECT_EQ(loaded.Pixel(0, 0), kRed);
    EXPECT_EQ(loaded.Pixel(1, 1), 0u) << "the key colour is removed";
    EXPECT_EQ(loaded.Pixel(2, 1), kWhite);
    EXPECT_EQ(loaded.Pixel(3, 3), kBlue);
}

// The cap counts pixels in all, not per side: 6667 x 12810 = 85,404,270 and 8193 x 8192 =
// 67,117,056 both exceed 8192 x 8192 = 67,108,864, while the 40000 x 1 picture above passes. Over
// the cap the load returns false and the sizes stay as they were.
TEST_F(TextureLoadingTest, HeadersClaimingTooMuchAreRefusedWithAMessage) {
    const std::string too_large = ": larger than 8192 x 8192 pixels in all\n";
    const struct {
        const char* name;
        std::string bytes;
        bool result;
        std::string message;
    } cases[] = {
        {"bomb.tga", Testing::TgaHeaderOnly(6667, 12810, 24, false), false, "bomb.tga" + too_large},
        {"bomb.bmp", Testing::BmpHeaderOnly(16384, 16384, 24, 0), false, "bomb.bmp" + too_large},
        {"bomb.png", Testing::PngHeaderOnly(16384, 16384), false, "bomb.png" + too_large},
        {"wide.png", Testing::PngHeaderOnly(8193, 8192), false, "wide.png" + too_large},
        // Within the cap, but far more than the file holds: refused before the
        // decoder sizes a buffer from it (the load counts as done, as for any
        // picture that cannot be decoded).
        {"claims.bmp", Testing::BmpHeaderOnly(4096, 4096, 24, 0), true,
         "claims.bmp: the header claims 4096 x 4096 pixels, more than its 54 bytes hold\n"},
        {"claims.tga", Testing::TgaHeaderOnly(4096, 4096, 32, false), true,
         "claims.tga: the header claims 4096 x 4096 pixels, more than its 18 bytes hold\n"},
        {"packed.tga", Testing::TgaHeaderOnly(4096, 4096, 32, true), true,
         "packed.tga: the header claims 4096 x 4096 pixels, more than its 18 bytes hold\n"},
        // A name from the script is CP932 and may be damaged: the message shows
        // it as UTF-8, with a byte that is no character (or a terminal control
        // byte) escaped instead of written raw.
        {"\x82\xa0\xff\x1b.bmp", Testing::BmpHeaderOnly(4096, 4096, 24, 0), true,
         "\xe3\x81\x82\\xff\\x1b.bmp: the header claims 4096 x 4096 pixels, more than its 54 bytes hold\n"},
        // The name gives the format; a picture of another format under it is
        // refused like one that cannot be decoded.
        {"named.png", Testing::SdlBmp(KeyedPicture(), 24), true, "named.png: the data is not a PNG image\n"},
        // Read as a BMP, a PNG's bytes claim a size past the cap; the message
        // names the real fault, the wrong format, not the size.
        {"renamed.bmp", Testing::SdlPng(KeyedPicture()), false, "renamed.bmp: the data is not a BMP image\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vynTexture texture;
        // Sentinel sizes that a refused header must leave untouched.
        texture.width = 11;
        texture.height = 12;
        ::testing::internal::CaptureStderr();
        const bool result = Load(texture, c.name, c.bytes);
        const std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, c.result);
        // No case gets a texture, whatever it returns.
        EXPECT_EQ(texture.texture, nullptr);
        if (!result) {
            EXPECT_EQ(texture.width, 11) << "a refused size is never taken";
            EXPECT_EQ(texture.height, 12);
        }
        EXPECT_EQ(message, c.message);
        // These faults go to stderr only; none is shown as a message.
        EXPECT_TRUE(messages_.Messages().empty());
    }
}

// A key of 0 turns keying off, so pure green comes through unchanged; the global is put back for
// later tests.
TEST_F(TextureLoadingTest, ColourKeyZeroSwitchesKeyingOff) {
    const std::uint32_t saved = g_ColorKey;
    g_ColorKey = 0;
    vynTexture texture;
    ASSERT_TRUE(Load(texture, "k.png", Testing::SdlPng(KeyedPicture())));
    g_ColorKey = saved;
    EXPECT_EQ(Loaded(texture).Pixel(1, 0), kKeyGreen);
}

// A picture is loaded first so that the refused format can be seen to release it. The shown
// message's text is the bare extension, with a fixed caption naming the fault.
TEST_F(TextureLoadingTest, UnsupportedExtensionShowsItWithTheFormatCaption) {
    vynTexture texture;
    ASSERT_TRUE(Load(texture, "a.png", Testing::SdlPng(KeyedPicture())));
    EXPECT_FALSE(Load(texture, "title.jpg", Testing::SdlPng(KeyedPicture())));
    EXPECT_EQ(texture.texture, nullptr) << "the old picture is released first";
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text, "jpg");
    EXPECT_EQ(messages_.Messages()[0].caption, "この形式は、現段階ではサポートしてません");
}

// Truncated, misnamed or empty inputs, each copied into a buffer of exactly its length, must fail
// without reading past the end. Data cut inside a header, a DDS header alone and empty data return
// false; damage after the header still counts as loaded, and no case gets a texture.
TEST_F(TextureLoadingTest, BrokenDataNeverReadsPastItsEnd) {
    const std::string png = Testing::SdlPng(KeyedPicture());
    const std::string bmp = Testing::SdlBmp(KeyedPicture(), 24);
    const std::string dxt = Testing::Dxt1Dds(0xF800, 0x001F, 0);
    // A TGA claiming 65535 columns, named as a BMP whose size fields (its
    // black pixels) read as 0 x 0: the decoder must check the real header.
    std::string huge_tga = Testing::Tga(Picture{3, 2, std::vector<std::uint32_t>(6, 0xFF000000u)}, 24, false);
    // Bytes 12 and 13 of a TGA header hold its width, low byte first; setting both to 0xFF makes
    // 65535.
    huge_tga[12] = '\xFF';
    huge_tga[13] = '\xFF';
    const struct {
        const char* what;
        const char* name;
        std::string bytes;
        bool result;
    } cases[] = {
        {"PNG cut in its header", "a.png", png.substr(0, 20), false},
        {"PNG cut in its data", "a.png", png.substr(0, png.size() - 20), true},
        {"BMP cut in its pixels", "a.bmp", bmp.substr(0, bmp.size() - 4), true},
        {"DDS block cut short", "a.dds", dxt.substr(0, dxt.size() - 1), true},
        {"DDS header only", "a.dds", dxt.substr(0, 100), false},
        {"TGA claiming 65535 columns under another name", "a.bmp", huge_tga, true},
        {"garbage named TGA", "a.tga", std::string(40, '\x01'), true},
        {"empty", "a.bmp", std::string(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vynTexture texture;
        // Exactly the bytes given: a sanitizer sees any read behind them.
        std::unique_ptr<char[]> exact(new char[c.bytes.size() + 1]);
        std::copy(c.bytes.begin(), c.bytes.end(), exact.get());
        EXPECT_EQ(texture.LoadImageFromMemory(c.name, exact.get(), c.bytes.size()), c.result);
        EXPECT_EQ(texture.texture, nullptr);
    }
}

// Each format's smallest file is its whole fixed header: one byte less is
// refused as too short before anything is decoded, and the sizes are not
// taken; at that length the header is read and the picture fails later, for
// want of pixels.
TEST_F(TextureLoadingTest, AFileEndingInsideItsHeaderIsTooShort) {
    const Picture picture = KeyedPicture();
    const struct {
        const char* name;
        std::string file;
        std::size_t smallest;
        int width;  // as the header claims
        std::string message_at_smallest;
    } cases[] = {
        {"a.bmp", Testing::SdlBmp(picture, 24), 34, 3,
         "a.bmp: the image cannot be decoded: the BMP decoder refused it: Error reading from datastream\n"},
        {"core.bmp", Testing::CoreHeaderBmp(picture), 26, 3,
         "core.bmp: the image cannot be decoded: the BMP decoder refused it: Error reading from "
         "datastream\n"},
        {"a.png", Testing::SdlPng(picture), 24, 3,
         "a.png: the image cannot be decoded: the PNG decoder refused it: Error reading the PNG file.\n"},
        {"a.dds", Testing::Dxt1Dds(0xF800, 0x001F, 0), 128, 4,
         "a.dds: the image cannot be decoded: the compressed pixels end early (0 of 8 bytes)\n"},
        {"a.tga", Testing::Tga(picture, 24, false), 18, 3,
         "a.tga: the header claims 3 x 2 pixels, more than its 18 bytes hold\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vynTexture texture;
        texture.width = 11;
        ::testing::internal::CaptureStderr();
        // At one byte short of the header, every format fails with the same short-header message,
        // and the preset width of 11 stays.
        EXPECT_FALSE(Load(texture, c.name, c.file.substr(0, c.smallest - 1)));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  std::string(c.name) + ": too short for an image header\n");
        EXPECT_EQ(texture.width, 11) << "the sizes of a header cut short are never taken";

        ::testing::internal::CaptureStderr();
        // At the full header length the load succeeds and the header's width is taken, but no
        // texture is made for want of pixels.
        EXPECT_TRUE(Load(texture, c.name, c.file.substr(0, c.smallest)));
        // The decoder may say more before (libpng of a chunk cut short).
        const std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(std::string_view(message).ends_with(c.message_at_smallest)) << message;
        EXPECT_EQ(texture.width, c.width);
        EXPECT_EQ(texture.texture, nullptr);
    }
}

// With no device the picture still loads, but without a texture, and CreateTexture fails outright.
TEST_F(TextureLoadingTest, WithoutADeviceNoTextureIsMade) {
    host_.render_device = nullptr;
    vynTexture texture;
    EXPECT_TRUE(Load(texture, "a.png", Testing::SdlPng(KeyedPicture())));
    EXPECT_EQ(texture.texture, nullptr);
    EXPECT_FALSE(texture.CreateTexture(512, 512, TEXTURE_FORMAT_X1R5G5B5));
}

// A picture that decodes but gets no texture is still loaded (the object
// draws nothing); the message names the picture and why.
TEST_F(TextureLoadingTest, APictureWithoutATextureSaysWhy) {
    const struct {
        const char* what;
        bool device_present;
        bool device_refuses;
        std::string message;
    } cases[] = {
        {"no device", false, false, "\xe3\x81\x82.png: not loaded: no drawing device\n"},
        {"the device refuses", true, true,
         "\xe3\x81\x82.png: not loaded: the drawing device could not make a 4 x 2 texture\n"},
        {"a texture made", true, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets both device switches itself, so none depends on the one before. The
        // refusal message gives the 4 x 2 texture size, not the 3 x 2 picture.
        host_.render_device = c.device_present ? &device_ : nullptr;
        device_.refuse_textures = c.device_refuses;
        vynTexture texture;
        ::testing::internal::CaptureStderr();
        // The name is CP932, as a script gives it.
        EXPECT_TRUE(Load(texture, "\x82\xa0.png", Testing::SdlPng(KeyedPicture())));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.message);
        // A message appears exactly when no texture was made.
        EXPECT_EQ(texture.texture != nullptr, c.message.empty());
        EXPECT_EQ(texture.width, 3) << "the sizes are taken all the same";
        // These reasons go to stderr, never to the shown messages.
        EXPECT_TRUE(messages_.Messages().empty());
    }
}

// Runs each test inside a fresh scratch folder that holds an Image folder and is the current
// folder for the test's life. scratch_ is declared first because the two members after it are
// built from its path.
class TextureFileTest : public TextureLoadingTest {
protected:
    TextureFileTest() { scratch_.MakeFolder("Image"); }
    Lorquin::Testing::ScratchFolder scratch_;
    Lorquin::Testing::CurrentFolder in_folder_{scratch_.Path()};
    std::filesystem::path folder_{scratch_.Path()};
};

// The script path uses a backslash and lower case, yet it finds Image/Title.PNG.
TEST_F(TextureFileTest, LoadsThroughAScriptPathIgnoringCase) {
    std::ofstream(folder_ / "Image" / "Title.PNG", std::ios::binary) << Testing::SdlPng(KeyedPicture());
    vynTexture texture;
    EXPECT_TRUE(texture.LoadImageA("image\\title.png"));
    ASSERT_NE(texture.texture, nullptr);
    EXPECT_EQ(Loaded(texture).Pixel(0, 0), kRed);
    EXPECT_TRUE(messages_.Messages().empty());
}

// A failed file load keeps the texture already there; the shown message is the path as the script
// gave it, with no caption.
TEST_F(TextureFileTest, AMissingFileShowsItsNameAndKeepsTheOldPicture) {
    std::ofstream(folder_ / "Image" / "a.png", std::ios::binary) << Testing::SdlPng(KeyedPicture());
    vynTexture texture;
    ASSERT_TRUE(texture.LoadImageA("image\\a.png"));
    const DeviceTexture* old = texture.texture.get();
    EXPECT_FALSE(texture.LoadImageA("image\\missing.png"));
    EXPECT_EQ(texture.texture.get(), old);
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text, "image\\missing.png");
    EXPECT_EQ(messages_.Messages()[0].caption, std::nullopt);
}

// A picture that is there but cannot be read is named with the reason as
// the caption; the file name alone stays the message of one that is not
// there. Nothing waits (a named pipe without a writer) and the old picture
// stays, as after a missing file.
TEST_F(TextureFileTest, APictureThatCannotBeReadIsNamedWithItsReason) {
    // Running as root, a file with no permissions can still be read, so that case is added only
    // for other users.
    const bool privileged = ::geteuid() == 0;  // reads whatever the mode says
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path& picture)> make;
        std::optional<std::string> caption;
    };
    // Each case makes p.png as something other than a readable picture, and caption is the reason
    // expected in the shown message, with none for a missing file. The link to itself points at
    // its own name, so following it loops.
    std::vector<Case> cases = {
        {"a file that is not there", [](const std::filesystem::path&) {}, std::nullopt},
        {"a folder", [](const std::filesystem::path& picture) { std::filesystem::create_directory(picture); },
         "a folder, not a file"},
        {"a named pipe without a writer",
         [](const std::filesystem::path& picture) { ASSERT_EQ(::mkfifo(picture.c_str(), 0600), 0); },
         "a named pipe, not a file"},
        {"a device",
         [](const std::filesystem::path& picture) { std::filesystem::create_symlink("/dev/zero", picture); },
         "a device, not a file"},
        {"a link to nothing",
         [](const std::filesystem::path& picture) { std::filesystem::create_symlink("gone.png", picture); },
         "a link to a file that is not there"},
        {"a link to itself",
         [](const std::filesystem::path& picture) { std::filesystem::create_symlink("p.png", picture); },
         "Too many levels of symbolic links"},
    };
    if (!privileged) {
        cases.push_back({"a file without read permission",
                         [](const std::filesystem::path& picture) {
                             std::ofstream(picture, std::ios::binary) << Testing::SdlPng(KeyedPicture());
                             std::filesystem::permissions(picture, std::filesystem::perms::none);
                         },
                         "Permission denied"});
    }
    std::ofstream(folder_ / "Image" / "old.png", std::ios::binary) << Testing::SdlPng(KeyedPicture());
    // Each case first removes the p.png left by the case before and makes the new one. It then
    // loads old.png so there is a picture to keep, and clears the messages so only the failed
    // load's message is compared.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path picture = folder_ / "Image" / "p.png";
        std::filesystem::remove(picture);
        c.make(picture);
        vynTexture texture;
        ASSERT_TRUE(texture.LoadImageA("image\\old.png"));
        const DeviceTexture* old = texture.texture.get();
        messages_.Clear();
        EXPECT_FALSE(texture.LoadImageA("image\\p.png"));
        EXPECT_EQ(texture.texture.get(), old);
        EXPECT_EQ(messages_.Messages(),
                  (std::vector<Lorquin::Testing::ShownMessage>{{"image\\p.png", c.caption}}));
    }
}

// A file that opens but cannot be decoded returns true with no texture and shows nothing, unlike a
// file that cannot be read.
TEST_F(TextureFileTest, AnUndecodableFileStillCountsAsLoaded) {
    std::ofstream(folder_ / "Image" / "bad.bmp", std::ios::binary) << std::string(64, 'B');
    vynTexture texture;
    EXPECT_TRUE(texture.LoadImageA("image\\bad.bmp"));
    EXPECT_EQ(texture.texture, nullptr);
    EXPECT_TRUE(messages_.Messages().empty());
}

// CreateTexture makes a 512 x 512 texture with a CPU copy. LockSurface hands out that copy's
// pixels, indexed by row times pitch plus column, and UnlockSurface uploads them.
TEST_F(TextureLoadingTest, TextSurfaceIsClearedDrawnAndUploaded) {
    vynTexture texture;
    ASSERT_TRUE(texture.CreateTexture(512, 512, TEXTURE_FORMAT_X1R5G5B5));
    EXPECT_EQ(texture.width, 512);
    EXPECT_EQ(texture.tex_width, 512);
    SurfacePixels surface{};
    ASSERT_TRUE(texture.LockSurface(surface));
    ASSERT_EQ(surface.width, 512);
    ASSERT_EQ(surface.height, 512);
    EXPECT_EQ(surface.pixels[0], 0u) << "a new surface starts cleared";
    // Paints only (7, 3), to see it land in the uploaded texture while its neighbour stays clear.
    surface.pixels[3 * surface.pitch + 7] = kWhite;
    texture.UnlockSurface();
    const FakeTexture& uploaded = Loaded(texture);
    EXPECT_EQ(uploaded.Format(), TEXTURE_FORMAT_X1R5G5B5);
    EXPECT_EQ(uploaded.Pixel(7, 3), kWhite);
    EXPECT_EQ(uploaded.Pixel(8, 3), 0u);
    // The drawing stays in the CPU copy until cleared.
    ASSERT_TRUE(texture.LockSurface(surface));
    EXPECT_EQ(surface.pixels[3 * surface.pitch + 7], kWhite);
    texture.UnlockSurface();
    // Two unlocks make two uploads, since each unlock uploads again.
    EXPECT_EQ(uploaded.UploadCount(), 2);
}

// Unlike a loaded picture, a created texture keeps the asked-for width of 3000 while the texture
// is capped at 1024, and height 5 rounds to 8. When the device refuses, the call fails and the
// texture already there is gone.
TEST_F(TextureLoadingTest, ACreatedTextureIsCappedAt1024) {
    vynTexture texture;
    ASSERT_TRUE(texture.CreateTexture(3000, 5, TEXTURE_FORMAT_A8R8G8B8));
    EXPECT_EQ(texture.width, 3000);
    EXPECT_EQ(texture.tex_width, 1024);
    EXPECT_EQ(texture.tex_height, 8);
    device_.refuse_textures = true;
    EXPECT_FALSE(texture.CreateTexture(16, 16, TEXTURE_FORMAT_A8R8G8B8));
    EXPECT_EQ(texture.texture, nullptr);
}

// The copy gets every size, including the width changed after loading, but no texture, and the
// source keeps its own.
TEST_F(TextureLoadingTest, ACopyTakesTheSizesButNotTheTexture) {
    vynTexture texture;
    ASSERT_TRUE(Load(texture, "a.png", Testing::SdlPng(KeyedPicture())));
    texture.width = 1;
    const vynTexture copy(texture);
    EXPECT_EQ(copy.width, 1);
    EXPECT_EQ(copy.tex_width, 4);
    EXPECT_EQ(copy.texture, nullptr);
    EXPECT_NE(texture.texture, nullptr);
}

// Files the decoder alone refuses but that are pictures all the same: a
// pixel that indexes past a short palette is drawn black; a TGA stored
// right to left is turned around.
TEST_F(TextureLoadingTest, PicturesTheDecoderAloneRefusesAreDrawn) {
    constexpr std::uint32_t kBlack = 0xFF000000u;
    const Picture picture{3, 2, {kRed, kWhite, kBlue, kBlue, kRed, kWhite}};
    struct Case {
        const char* name;
        std::string bytes;
        Picture expected;
    };
    // Each short-palette file holds one row of three indices against a palette smaller than its
    // bit depth allows; index 200 past two colours, 15 past three and 1 past one each come out
    // black.
    const std::vector<Case> cases = {
        {"index past 2 colours, 8 bits.bmp", Testing::ShortPaletteBmp(8, {0, 1, 200}, {kRed, kBlue}),
         Picture{3, 1, {kRed, kBlue, kBlack}}},
        {"index past 3 colours, 4 bits.bmp", Testing::ShortPaletteBmp(4, {2, 15, 0}, {kRed, kBlue, kWhite}),
         Picture{3, 1, {kWhite, kBlack, kRed}}},
        {"index past 1 colour, 1 bit.bmp", Testing::ShortPaletteBmp(1, {1, 0, 1}, {kWhite}),
         Picture{3, 1, {kBlack, kWhite, kBlack}}},
        {"right to left.tga", Testing::RightToLeftTga(picture, 24, false), picture},
        {"right to left, run-length.tga", Testing::RightToLeftTga(picture, 24, true), picture},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vynTexture texture;
        ASSERT_TRUE(Load(texture, c.name, c.bytes));
        ASSERT_NE(texture.texture, nullptr);
        for (int y = 0; y < c.expected.height; ++y)
            for (int x = 0; x < c.expected.width; ++x)
                EXPECT_EQ(Loaded(texture).Pixel(x, y), c.expected.argb[y * c.expected.width + x])
                    << "at " << x << "," << y;
    }
}

}  // namespace
}  // namespace Fennisk
