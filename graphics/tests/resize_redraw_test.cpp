#include "src/resize_redraw.h"

#include <gtest/gtest.h>

#include <vector>

#include "src/surface_size.h"

namespace Fennisk {
namespace {

// Each step: the window's size at a frame; a frame that owes a redraw is
// drawn whole and shown at that size.
TEST(ResizeRedrawTest, AChangedSizeOwesTwoWholeFramesAndThenNone) {
    const struct {
        const char* what;
        std::vector<SurfaceSize> sizes;
        std::vector<bool> owed;
    } cases[] = {
        {"the size never changes", {{640, 480}, {640, 480}, {640, 480}}, {false, false, false}},
        {"resized once", {{640, 480}, {800, 600}, {800, 600}, {800, 600}}, {false, true, true, false}},
        {"only the height", {{640, 480}, {640, 481}, {640, 481}, {640, 481}}, {false, true, true, false}},
        {"resized at every frame",
         {{640, 480}, {800, 600}, {1280, 960}, {1280, 960}, {1280, 960}},
         {false, true, true, true, false}},
        {"there and back",
         {{640, 480}, {1280, 960}, {640, 480}, {640, 480}, {640, 480}},
         {false, true, true, true, false}},
        {"the size unknown for a while",
         {{640, 480}, {0, 0}, {0, 0}, {640, 480}, {640, 480}},
         {false, true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResizeRedraw redraw;
        std::vector<bool> owed;
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            const SurfaceSize size = c.sizes[i];
            owed.push_back(redraw.Owed(size.width, size.height));
            // The first frame is drawn whole anyway, and so is every owed one.
            if (i == 0 || owed.back()) redraw.WholeFrameShownAt(size.width, size.height);
        }
        EXPECT_EQ(owed, c.owed);
    }
}

TEST(ResizeRedrawTest, NothingIsOwedBeforeTheFirstFrameIsShown) {
    ResizeRedraw redraw;
    EXPECT_FALSE(redraw.Owed(800, 600));
    redraw.WholeFrameShownAt(800, 600);
    EXPECT_FALSE(redraw.Owed(800, 600)) << "the first size shown needs no second frame";
    EXPECT_TRUE(redraw.Owed(640, 480));
}

}  // namespace
}  // namespace Fennisk
