#pragma once

// The fixture of the small games run through the built player: the game
// in a scratch working folder, the run, and pixel checks on the screenshots
// it wrote. PIRRELT_QUENMOOR names the built player.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game_run.h"
#include "plugin_test_support.h"

namespace pirrelt_test {

// A screenshot is opaque, so only the colour is shown.
inline std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", value & 0xFFFFFFu);
    return text;
}

// Each colour channel within `tolerance` (blending and rounding on the
// software renderer); alpha is ignored.
inline ::testing::AssertionResult ColourNear(std::uint32_t actual, std::uint32_t expected_rgb,
                                             int tolerance = 2) {
    for (int shift : {16, 8, 0}) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected_rgb >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure()
                   << "pixel " << Hex(actual) << ", expected about " << Hex(expected_rgb);
    }
    return ::testing::AssertionSuccess();
}

inline std::uint32_t Grey(int level) { return static_cast<std::uint32_t>(level) * 0x010101u; }

// The colour expected at one point of a screenshot.
struct Probe {
    int x, y;
    std::uint32_t rgb;
};

class GameTest : public ::testing::Test {
protected:
    // The game lives in the working folder: scr/main.txt and image/.
    void WriteScript(const std::string& text) { folder.Write("scr/main.txt", text); }

    // Runs the game for `frames` frames with screenshots of `shots`; without
    // `input` no input is replayed.
    GameResult Run(int frames, const std::vector<int>& shots, const std::string& input = {}) {
        std::string input_path;
        if (!input.empty()) {
            folder.Write("input.txt", input);
            input_path = folder.path() + "/input.txt";
        }
        return RunGame(PIRRELT_QUENMOOR, folder.path(), frames, shots, input_path);
    }

    // The screenshot of frame `frame` of the last run.
    Screenshot Shot(int frame) {
        Screenshot picture;
        EXPECT_TRUE(picture.Load(folder.path() + "/shot" + std::to_string(frame) + ".png"))
            << "frame " << frame;
        return picture;
    }

    void ExpectPixels(int shot, const std::vector<Probe>& probes) {
        SCOPED_TRACE("frame " + std::to_string(shot));
        Screenshot picture;
        ASSERT_TRUE(picture.Load(folder.path() + "/shot" + std::to_string(shot) + ".png"));
        for (const Probe& probe : probes) {
            SCOPED_TRACE("at " + std::to_string(probe.x) + "," + std::to_string(probe.y));
            EXPECT_TRUE(ColourNear(picture.At(probe.x, probe.y), probe.rgb));
        }
    }

    WorkingFolder folder;
    FakeHost host;
};

}  // namespace pirrelt_test
