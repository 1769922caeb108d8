// On a machine without a Japanese face, text still shows in the face that
// fontconfig offers, and the missing face is reported once, however many
// text objects there are.

#include <gtest/gtest.h>

#include <filesystem>

#include "end_to_end.h"

namespace EndToEnd {
namespace {

constexpr char kLatinFaceFolder[] = "/usr/share/fonts/truetype/dejavu";

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

std::size_t CountOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(FontFallbackEndToEndTest, TextShowsInALatinFaceAndTheMissingFaceIsReportedOnce) {
    if (!std::filesystem::exists(std::string(kLatinFaceFolder) + "/DejaVuSansMono.ttf")) {
        GTEST_SKIP() << "needs fonts-dejavu-core";
    }
    ScratchFolder scratch;
    // A fontconfig that knows only the Latin faces of one folder.
    const std::string config = scratch.Write(
        "fonts.conf", std::string("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                  "<fontconfig>\n  <dir>") +
                          kLatinFaceFolder + "</dir>\n  <cachedir>" + scratch.PathOf("cache") +
                          "</cachedir>\n</fontconfig>\n");
    // Four text objects of the three kinds, regular and bold.
    scratch.Write("game/scr/a.txt", "LIB Pirrelt.dll\n"
                                    "TEXTBOX a b\nTBUTTON c\nTEXTDRAW d\n"
                                    "a\n\ttext_set Hello\nend\n"
                                    "b\n\tpos 0 100\n\ttext_set Hello\nend\n"
                                    "c\n\tpos 0 200\n\ttext_set Hello\nend\n"
                                    "d\n\tpos 0 300\n\ttext_speed 0\n\ttext_set Hello\nend\n"
                                    "exit\n");
    Environment environment;
    environment.set = {{"FONTCONFIG_FILE", config}};
    RunResult run = RunQuenmoor({"--headless", "--fixed-clock", "--frames", "3", "--screenshot",
                                 "3:" + scratch.PathOf("shot.png"), scratch.PathOf("game")},
                                environment);
    ASSERT_EQ(run.exit_status, 0) << run.error_output;
    EXPECT_EQ(CountOf(run.error_output, "no Japanese face found"), 1u) << run.error_output;
    EXPECT_NE(run.error_output.find(std::string("drawing with ") + kLatinFaceFolder + "/"), std::string::npos)
        << run.error_output;

    std::optional<Picture> picture = LoadPng(scratch.PathOf("shot.png"));
    ASSERT_TRUE(picture);
    for (int top : {0, 100, 200, 300}) {
        SCOPED_TRACE("text at y " + std::to_string(top));
        EXPECT_TRUE(picture->Has(kWhite, 0, top, 100, top + 30));
        EXPECT_FALSE(picture->Has(kWhite, 100, top, 640, top + 30));
    }
}

}  // namespace
}  // namespace EndToEnd
