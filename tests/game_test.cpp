/*
 * Backs the GameTest fixture. Run writes the input and builds a headless command line that asks
 * for screenshots named shot<N>.png in the fixture's folder. Shot and ExpectPixels load those same
 * names back and check pixels with ColourNear.
 */
#include "game_test.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace EndToEnd {

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

std::string Hex(std::uint32_t rgb) {
    char text[16];
    // Masks off alpha and pads to six digits: 0xFF00A000 prints as 00A000.
    std::snprintf(text, sizeof text, "%06X", rgb & 0xFFFFFFu);
    return text;
}

}  // namespace

::testing::AssertionResult ColourNear(std::uint32_t actual, std::uint32_t expected_rgb, int tolerance) {
    // Shifts of 16, 8 and 0 pick red, green and blue; with tolerance 2, a channel of 7E against 80
    // passes and 7D fails.
    for (int shift : {16, 8, 0}) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected_rgb >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure()
                   << "pixel " << Hex(actual) << ", expected about " << Hex(expected_rgb);
    }
    return ::testing::AssertionSuccess();
}

RunResult GameTest::Run(int frames, const std::vector<int>& shots, const std::string& input) {
    std::vector<std::string> arguments = {"--headless", "--fixed-clock", "--frames", std::to_string(frames)};
    if (!input.empty()) {
        arguments.push_back("--input");
        // Written to the folder anew on each run that has input.
        arguments.push_back(folder.Write("input.txt", input));
    }
    for (int shot : shots) {
        arguments.push_back("--screenshot");
        arguments.push_back(std::to_string(shot) + ":" +
                            folder.PathOf("shot" + std::to_string(shot) + ".png"));
    }
    arguments.push_back(folder.Path());
    return RunQuenmoor(arguments);
}

Picture GameTest::Shot(int frame) {
    const std::string path = folder.PathOf("shot" + std::to_string(frame) + ".png");
    std::optional<Picture> picture = LoadPng(path);
    const bool whole = picture && picture->width == kScreenWidth && picture->height == kScreenHeight;
    EXPECT_TRUE(whole) << "frame " << frame << ": no 640 x 480 screenshot in " << path;
    if (whole) return *picture;
    // An opaque black 640 x 480 screen, so callers can index any pixel without a check.
    Picture black;
    black.width = kScreenWidth;
    black.height = kScreenHeight;
    black.argb.assign(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0xFF000000u);
    return black;
}

void GameTest::ExpectPixels(int shot, const std::vector<Probe>& probes) {
    SCOPED_TRACE("frame " + std::to_string(shot));
    const std::optional<Picture> picture = LoadPng(folder.PathOf("shot" + std::to_string(shot) + ".png"));
    // These ASSERTs return from this function only; the test itself runs on.
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, kScreenWidth);
    ASSERT_EQ(picture->height, kScreenHeight);
    for (const Probe& probe : probes) {
        SCOPED_TRACE("at " + std::to_string(probe.x) + "," + std::to_string(probe.y));
        EXPECT_TRUE(ColourNear(picture->at(probe.x, probe.y), probe.rgb));
    }
}

}  // namespace EndToEnd
