#pragma once

// The fixture of the small games written by a test: the game in a scratch
// folder (scr/main.txt, image/, archives), a run of the built player on it,
// and pixel checks on the screenshots it wrote.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "end_to_end.h"

namespace EndToEnd {

// Each colour channel within `tolerance` (blending and rounding on the
// software renderer); alpha is ignored, a screenshot is opaque.
::testing::AssertionResult ColourNear(std::uint32_t actual, std::uint32_t expected_rgb, int tolerance = 2);

inline std::uint32_t Grey(int level) { return static_cast<std::uint32_t>(level) * 0x010101u; }

// The colour expected at one point of a screenshot.
struct Probe {
    int x, y;
    std::uint32_t rgb;
};

class GameTest : public ::testing::Test {
protected:
    void WriteScript(const std::string& text) { folder.Write("scr/main.txt", text); }

    // Runs `quenmoor --headless --fixed-clock --frames N` on the game, with
    // a screenshot of each frame of `shots`; without `input` no input is
    // replayed.
    RunResult Run(int frames, const std::vector<int>& shots, const std::string& input = {});

    // The screenshot of frame `frame` of the last run; a missing or
    // malformed one fails the test and reads as black.
    Picture Shot(int frame);

    void ExpectPixels(int shot, const std::vector<Probe>& probes);

    ScratchFolder folder;
};

}  // namespace EndToEnd
