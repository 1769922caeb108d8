/*
 * Checks the size helpers. NextPowerOfTwoF and NextPowerOfTwo round a side up to a power of two no
 * smaller than 2, and FitTextureSize rounds each axis of a picture on its own, marking it for
 * resampling when an axis is past 1024.
 */
#include "src/image_size.h"

#include <gtest/gtest.h>

#include <string>

namespace Fennisk {
namespace {

TEST(PowerOfTwoTest, SmallestPowerOfTwoAtLeastTheSizeAndAtLeastTwo) {
    const struct {
        int n;
        int expected;
    } cases[] = {{-5, 2},   {0, 2},     {1, 2},      {2, 2},       {3, 4},        {64, 64},
                 {65, 128}, {480, 512}, {640, 1024}, {1025, 2048}, {16384, 16384}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(NextPowerOfTwoF(c.n), c.expected);
        // The unsigned form is checked only for non-negative sizes, since casting a negative int
        // would give a huge value.
        if (c.n >= 0) {
            EXPECT_EQ(NextPowerOfTwo(static_cast<unsigned>(c.n)), static_cast<unsigned>(c.expected));
        }
    }
}

// Worked example: 2048 x 100 gives a 1024 x 128 texture drawn at 1024 x 100. Only the axis past
// 1024 is held down.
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
