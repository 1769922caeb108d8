#include <fennisk/picture_transform.h>

#include <gtest/gtest.h>

namespace Fennisk {
namespace {

struct ShownRect {
    int x, y, width, height;
};

struct WindowCase {
    int window_width, window_height;
    ShownRect shown;
    struct {
        PicturePoint window;
        PicturePoint picture;
    } to_picture[4];
    struct {
        PicturePoint picture;
        PicturePoint window;
    } to_window[2];
};

// Window size, where the 640 x 480 picture shows in it, window points and
// the picture pixels under them, and picture pixels and the window points
// a cursor warp aims at.
const WindowCase kCases[] = {
    // The picture's own size: nothing moves, also outside while dragging.
    {640,
     480,
     {0, 0, 640, 480},
     {{{0, 0}, {0, 0}}, {{639, 479}, {639, 479}}, {{-1, 300}, {-1, 300}}, {{700, 10}, {700, 10}}},
     {{{5, 7}, {5, 7}}, {{639, 479}, {639, 479}}}},
    // Twice the size, as on a 1280 x 960 desktop in full screen.
    {1280,
     960,
     {0, 0, 1280, 960},
     {{{3, 5}, {1, 2}}, {{1279, 959}, {639, 479}}, {{640, 480}, {320, 240}}, {{-2, 970}, {-1, 485}}},
     {{{1, 2}, {3, 5}}, {{320, 240}, {641, 481}}}},
    // 5:4 desktop: bars above and below; a bar clamps to the picture's edge.
    {1280,
     1024,
     {0, 32, 1280, 960},
     {{{640, 10}, {320, 0}}, {{640, 1020}, {320, 479}}, {{0, 32}, {0, 0}}, {{1279, 991}, {639, 479}}},
     {{{320, 240}, {641, 513}}, {{0, 0}, {1, 33}}}},
    // 16:9 desktop: bars left and right, a scale that is not a whole number.
    {1920,
     1080,
     {240, 0, 1440, 1080},
     {{{100, 540}, {0, 240}}, {{1800, 540}, {639, 240}}, {{240, 0}, {0, 0}}, {{1679, 1079}, {639, 479}}},
     {{{0, 0}, {241, 1}}, {{639, 479}, {1678, 1078}}}},
    // A window smaller than the picture shrinks it.
    {320,
     240,
     {0, 0, 320, 240},
     {{{160, 120}, {321, 241}}, {{319, 239}, {639, 479}}, {{0, 0}, {1, 1}}, {{-1, -1}, {-1, -1}}},
     {{{320, 240}, {160, 120}}, {{639, 479}, {319, 239}}}},
};

TEST(PictureTransformTest, WindowPointsAndPicturePixelsBothWays) {
    for (const WindowCase& c : kCases) {
        SCOPED_TRACE(::testing::Message() << "window " << c.window_width << "x" << c.window_height);
        const PictureTransform transform(c.window_width, c.window_height, 640, 480);
        EXPECT_EQ(transform.ShownX(), c.shown.x);
        EXPECT_EQ(transform.ShownY(), c.shown.y);
        EXPECT_EQ(transform.ShownWidth(), c.shown.width);
        EXPECT_EQ(transform.ShownHeight(), c.shown.height);
        for (const auto& point : c.to_picture) {
            SCOPED_TRACE(::testing::Message() << "window point " << point.window.x << "," << point.window.y);
            const PicturePoint picture = transform.ToPicture(point.window);
            EXPECT_EQ(picture.x, point.picture.x);
            EXPECT_EQ(picture.y, point.picture.y);
        }
        for (const auto& point : c.to_window) {
            SCOPED_TRACE(::testing::Message()
                         << "picture pixel " << point.picture.x << "," << point.picture.y);
            const PicturePoint window = transform.ToWindow(point.picture);
            EXPECT_EQ(window.x, point.window.x);
            EXPECT_EQ(window.y, point.window.y);
        }
    }
}

TEST(PictureTransformTest, AWarpedCursorReadsBackAsItsTargetWheneverThePictureIsNotShrunk) {
    const int windows[][2] = {{640, 480}, {1280, 960}, {1280, 1024}, {1920, 1080}, {1366, 768}, {641, 481}};
    for (const auto& window : windows) {
        SCOPED_TRACE(::testing::Message() << "window " << window[0] << "x" << window[1]);
        const PictureTransform transform(window[0], window[1], 640, 480);
        for (int y = 0; y < 480; y += 7) {
            for (int x = 0; x < 640; x += 3) {
                const PicturePoint back = transform.ToPicture(transform.ToWindow({x, y}));
                ASSERT_EQ(back.x, x) << "y " << y;
                ASSERT_EQ(back.y, y) << "x " << x;
            }
        }
    }
}

}  // namespace
}  // namespace Fennisk
