// What the author hears about a picture that is not drawn: each kind of
// failure on one channel, said once, with its reason.

#include <fennisk/vyn_texture.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fennisk/testing/installed_fake_host.h>
#include <fennisk/testing/recording_render_device.h>
#include <lorquin/testing/message_recorder.h>

#include "tests/platform/image_fixtures.h"

namespace Fennisk {
namespace {

using Testing::Picture;

// Where the DDS header keeps its pixel format's flags, its compression code
// and its bits per pixel.
constexpr std::size_t kDdsPixelFlagsAt = 80;
constexpr std::size_t kDdsFourCcAt = 84;
// Where a BMP's information header keeps its bits per pixel.
constexpr std::size_t kBmpBitsAt = 28;

Picture SmallPicture() {
    return Picture{3, 2, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF000000u, 0xFFFFFFFFu, 0xFFFF0000u}};
}

std::string Patched(std::string bytes, std::size_t at, std::string_view with) {
    bytes.replace(at, with.size(), with);
    return bytes;
}

// A PNG whose compressed pixels are garbage: the header is sound, the decoder
// refuses the rest.
std::string PngWithBrokenPixels() {
    std::string png = Testing::SdlPng(SmallPicture());
    const std::size_t data_at = png.find("IDAT") + 4;
    for (std::size_t i = data_at; i < data_at + 8 && i < png.size(); ++i) png[i] = '\xff';
    return png;
}

struct Told {
    std::vector<Lorquin::Testing::ShownMessage> messages;
    std::string stderr_text;
};

class PictureFailureTest : public ::testing::Test {
protected:
    PictureFailureTest() { host_.render_device = &device_; }

    Told Load(const char* name, const std::string& bytes) {
        messages_.Clear();
        vynTexture texture;
        ::testing::internal::CaptureStderr();
        texture.LoadImageFromMemory(name, bytes.data(), bytes.size());
        Told told{messages_.Messages(), ::testing::internal::GetCapturedStderr()};
        EXPECT_EQ(texture.texture, nullptr);
        return told;
    }

    Testing::RecordingRenderDevice device_;
    Testing::InstalledFakeHost host_;
    Lorquin::Testing::MessageRecorder messages_;
};

// The one kind the message box is for is an extension that names no
// supported format; every other refusal is a line on stderr alone, naming
// the picture and why.
TEST_F(PictureFailureTest, EachKindOfRefusalHasOneChannelAndIsSaidOnce) {
    const std::string bmp = Testing::SdlBmp(SmallPicture(), 24);
    const struct {
        const char* what;
        const char* name;
        std::string bytes;
        std::optional<Lorquin::Testing::ShownMessage> box;
        std::string line;
    } cases[] = {
        {"an extension of no supported format", "title.jpg", bmp,
         Lorquin::Testing::ShownMessage{"jpg", "この形式は、現段階ではサポートしてません"},
         "この形式は、現段階ではサポートしてません: jpg\n"},
        {"a header cut short", "a.bmp", bmp.substr(0, 20), std::nullopt,
         "a.bmp: too short for an image header\n"},
        {"another format's content", "a.png", bmp, std::nullopt, "a.png: the data is not a PNG image\n"},
        {"a header claiming more than the data", "a.bmp", Testing::BmpHeaderOnly(4096, 4096, 24, 0),
         std::nullopt, "a.bmp: the header claims 4096 x 4096 pixels, more than its 54 bytes hold\n"},
        {"a picture past the pixel cap", "a.png", Testing::PngHeaderOnly(100000, 100000), std::nullopt,
         "a.png: larger than 8192 x 8192 pixels in all\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Told told = Load(c.name, c.bytes);
        if (c.box) {
            ASSERT_EQ(told.messages.size(), 1u);
            EXPECT_EQ(told.messages[0], *c.box);
        } else {
            EXPECT_TRUE(told.messages.empty());
        }
        EXPECT_EQ(told.stderr_text, c.line);
    }
}

// A picture whose header was taken but whose pixels cannot be decoded says
// which of the decoder's reasons stopped it, in one line.
TEST_F(PictureFailureTest, APictureThatCannotBeDecodedSaysWhy) {
    const std::string dxt1 = Testing::Dxt1Dds(0xF800, 0x001F, 0);
    const std::string masked = Testing::MaskedDds(SmallPicture(), 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    const struct {
        const char* what;
        const char* name;
        std::string bytes;
        std::string line_start;  // the decoder's own words may follow
        bool whole_line;
    } cases[] = {
        {"DDS blocks cut short", "cut.dds", dxt1.substr(0, 128),
         "cut.dds: the image cannot be decoded: the compressed pixels end early (0 of 8 bytes)\n", true},
        {"a DDS compression not supported", "ati2.dds", Patched(dxt1, kDdsFourCcAt, "ATI2"),
         "ati2.dds: the image cannot be decoded: the DDS compression ATI2 is not supported\n", true},
        {"a DDS compression code that is no text", "odd.dds",
         Patched(dxt1, kDdsFourCcAt, std::string("\x01\0\0\x7f", 4)),
         "odd.dds: the image cannot be decoded: the DDS compression \\x01\\x00\\x00\\x7F is not supported\n",
         true},
        {"a DDS pixel format without compression or masks", "flags.dds",
         Patched(masked, kDdsPixelFlagsAt, std::string(4, '\0')),
         "flags.dds: the image cannot be decoded: the DDS pixel format has neither compression nor channel "
         "masks\n",
         true},
        {"a PNG the decoder refuses", "broken.png", PngWithBrokenPixels(),
         "broken.png: the image cannot be decoded: the PNG decoder refused it", false},
        {"a BMP the decoder refuses", "packed.bmp",
         Patched(Testing::Bmp32(SmallPicture(), 40, 0, 0), kBmpBitsAt, std::string("\x07\0", 2)),
         "packed.bmp: the image cannot be decoded: the BMP decoder refused it", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Told told = Load(c.name, c.bytes);
        EXPECT_TRUE(told.messages.empty());
        // Only our line: the decoder's library may have printed before it.
        const std::size_t ours = told.stderr_text.find(c.name);
        ASSERT_NE(ours, std::string::npos) << told.stderr_text;
        const std::string line = told.stderr_text.substr(ours);
        if (c.whole_line)
            EXPECT_EQ(line, c.line_start);
        else
            EXPECT_TRUE(std::string_view(line).starts_with(c.line_start)) << line;
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    }
}

}  // namespace
}  // namespace Fennisk
