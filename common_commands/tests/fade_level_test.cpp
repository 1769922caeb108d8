/*
 * Tests the fade arithmetic of fading items. FadeLevelUp and FadeLevelDown step an integer level
 * toward the speed or toward 0, FadeRatio turns level over speed into a value held within 0 and 1,
 * and FadeAlpha scales an item's alpha by that ratio, truncating. The tests trace a whole fade in
 * and out, then edge values such as speed 0, negative speeds and INT_MIN or INT_MAX levels.
 */
#include "buttons/fade_level.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace Pirrelt {
namespace {

// What a fading item shows over a run of passes: the level after each pass
// and the highlight alpha it gives.
TEST(FadeLevelTest, FadesInOverSpeedPassesAndOutAgain) {
    const int speed = 4;
    const std::uint8_t alpha = 200;
    int level = 0;
    // With alpha 200 and speed 4, each step up adds 200 / 4 = 50. The fifth step stays at 200
    // because the level stops at the speed.
    const std::uint8_t fade_in[] = {50, 100, 150, 200, 200};
    for (std::uint8_t expected : fade_in) {
        level = FadeLevelUp(level, speed);
        EXPECT_EQ(FadeAlpha(alpha, level, speed), expected) << "level " << level;
    }
    // Steps down need no speed. The level falls by one per pass to 0 and stays there, so alpha
    // drops by 50 each pass.
    const std::uint8_t fade_out[] = {150, 100, 50, 0, 0};
    for (std::uint8_t expected : fade_out) {
        level = FadeLevelDown(level);
        EXPECT_EQ(FadeAlpha(alpha, level, speed), expected) << "level " << level;
    }
    EXPECT_EQ(level, 0);
}

TEST(FadeLevelTest, AlphaIsTruncated) {
    // 255 * 1 / 4 = 63.75 is cut to 63, not rounded to 64.
    EXPECT_EQ(FadeAlpha(255, 1, 4), 63);   // 63.75
    EXPECT_EQ(FadeAlpha(255, 2, 3), 170);  // 170.0
    EXPECT_EQ(FadeAlpha(255, 3, 4), 191);  // 191.25
}

// The highlight never divides by zero and never outgrows the item's alpha,
// whatever the script did to "button_speed" on the way.
TEST(FadeLevelTest, RatioStaysWithinZeroAndOne) {
    struct Case {
        const char* what;
        int level;
        int speed;
        float ratio;
        std::uint8_t alpha_of_255;
    };
    // Half way, 255 * 0.5 = 127.5 is cut to 127. A speed of 0 yields ratio 0 instead of a division
    // by zero.
    const Case cases[] = {
        {"speed 0, level 0", 0, 0, 0.0f, 0},
        {"speed 0, level left over from a faster speed", 3, 0, 0.0f, 0},
        {"level above a speed lowered later", 8, 2, 1.0f, 255},
        {"level far above the speed", INT_MAX, 1, 1.0f, 255},
        {"negative speed reached", -1, -1, 1.0f, 255},
        {"positive level, negative speed", 2, -1, 0.0f, 0},
        {"negative level", -3, 4, 0.0f, 0},
        {"half way", 2, 4, 0.5f, 127},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float ratio = FadeRatio(c.level, c.speed);
        EXPECT_GE(ratio, 0.0f);
        EXPECT_LE(ratio, 1.0f);
        EXPECT_FLOAT_EQ(ratio, c.ratio);
        EXPECT_EQ(FadeAlpha(255, c.level, c.speed), c.alpha_of_255);
    }
}

TEST(FadeLevelTest, LevelStepsStopAtTheirBounds) {
    struct Case {
        const char* what;
        int level;
        int speed;
        int up;
        int down;
    };
    // Up moves one step but not past the speed, so level 9 with speed 2 becomes 2. Down moves one
    // step but not below 0, so INT_MIN becomes 0 while up from INT_MIN gives INT_MIN + 1. INT_MAX
    // does not overflow either way.
    const Case cases[] = {
        {"from 0", 0, 4, 1, 0},
        {"one below the speed", 3, 4, 4, 2},
        {"at the speed", 4, 4, 4, 3},
        {"above a lowered speed", 9, 2, 2, 8},
        {"speed 0 keeps the level at 0", 0, 0, 0, 0},
        {"speed 1 jumps straight to full", 0, 1, 1, 0},
        {"negative speed", 0, -1, -1, 0},
        {"largest level", INT_MAX, INT_MAX, INT_MAX, INT_MAX - 1},
        {"smallest level", INT_MIN, 4, INT_MIN + 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FadeLevelUp(c.level, c.speed), c.up);
        EXPECT_EQ(FadeLevelDown(c.level), c.down);
    }
}

}  // namespace
}  // namespace Pirrelt
