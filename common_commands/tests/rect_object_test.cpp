/*
 * Tests RectObject's size through PolygonObject, which draws a plain rectangle. The size statement
 * sets width and height, scale multiplies them when drawing, and the drawn extent is read back
 * from the recording device's quad. The default size is the screen, read once at construction.
 * Further cases check a polygon fading in with alpha_add, where alpha 0 draws nothing, and size
 * reading a published variable written in upper case.
 */
#include "base/rect_object.h"

#include <vector>

#include <fennisk/quad_vertex.h>
#include <gtest/gtest.h>

#include "plugin_test_support.h"
#include "objects/polygon_object.h"

namespace Pirrelt {
namespace {

using pirrelt_test::RunBlock;

struct Extent {
    float left, top, right, bottom;
};

Extent DrawnExtent(const Fennisk::Testing::RecordedDraw& draw) {
    // Vertices come bottom-left, top-left, top-right, bottom-right.
    return {draw.vertices[1].x, draw.vertices[1].y, draw.vertices[3].x, draw.vertices[3].y};
}

class RectObjectTest : public ::testing::Test {
protected:
    RectObjectTest() { host.device.BeginScene(); }
    pirrelt_test::FakeHost host;
};

TEST_F(RectObjectTest, SizeCommandAndScaleGiveTheDrawnRectangle) {
    struct Case {
        const char* block;
        float size_x, size_y;
        Extent drawn;
    };
    // GetSize reports the size statement unscaled while the drawn extent is scaled: 100 x 50 by
    // (2, 0.5) draws 200 x 25. A missing number reads as 0, and a zero-sized rectangle is still
    // drawn.
    const Case cases[] = {
        {"", 640, 480, {0, 0, 640, 480}},
        {"size 100 50\nscall 2 0.5", 100, 50, {0, 0, 200, 25}},
        {"size 100 50\npos 10 20\nscall 2 1", 100, 50, {10, 20, 210, 70}},
        {"size 33.5 10", 33.5f, 10, {0, 0, 33.5f, 10}},
        {"size 100", 100, 0, {0, 0, 100, 0}},
        {"size", 0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        host.device.draws.clear();
        PolygonObject polygon;
        RunBlock(polygon, c.block);
        EXPECT_FLOAT_EQ(polygon.GetSize().x, c.size_x);
        EXPECT_FLOAT_EQ(polygon.GetSize().y, c.size_y);
        polygon.Draw();
        ASSERT_EQ(host.device.draws.size(), 1u);
        const Extent drawn = DrawnExtent(host.device.draws[0]);
        EXPECT_FLOAT_EQ(drawn.left, c.drawn.left);
        EXPECT_FLOAT_EQ(drawn.top, c.drawn.top);
        EXPECT_FLOAT_EQ(drawn.right, c.drawn.right);
        EXPECT_FLOAT_EQ(drawn.bottom, c.drawn.bottom);
    }
}

TEST_F(RectObjectTest, DefaultSizeIsTheScreenAskedAtConstruction) {
    host.width = 320;
    host.height = 200;
    // The screen is read here once, so changing host.width afterwards leaves the size at 320 x
    // 200, unlike ObjectBase's GetSize.
    RectObject rect;
    host.width = 640;
    EXPECT_FLOAT_EQ(rect.GetSize().x, 320.0f);
    EXPECT_FLOAT_EQ(rect.GetSize().y, 200.0f);
    EXPECT_EQ(rect.GetTexture(), nullptr);
}

TEST_F(RectObjectTest, PolygonFadesInWithItsGreyLevel) {
    PolygonObject polygon;
    // alpha_add 255 4 takes alpha from 0 to 255 in four updates.
    RunBlock(polygon, "size 10 10\nalpha 0\ncolor 128\nalpha_add 255 4");
    std::vector<std::uint32_t> colours;
    std::vector<std::size_t> draws;
    // Each frame draws before it updates, so the first frame sees alpha 0.
    for (int frame = 0; frame < 6; ++frame) {
        host.device.draws.clear();
        polygon.Draw();
        draws.push_back(host.device.draws.size());
        if (!host.device.draws.empty()) colours.push_back(host.device.draws[0].vertices[0].diffuse);
        polygon.Update();
    }
    // Alpha 0 draws nothing but the tracks still run.
    EXPECT_EQ(draws, (std::vector<std::size_t>{0, 1, 1, 1, 1, 1}));
    // Alpha steps through 63, 127, 191 and 255 in the top byte, over the 0x808080 from color 128.
    EXPECT_EQ(colours,
              (std::vector<std::uint32_t>{0x3F808080u, 0x7F808080u, 0xBF808080u, 0xFF808080u, 0xFF808080u}));
}

TEST_F(RectObjectTest, SizeReadsVariables) {
    Lorquin::Testing::PublishedTables tables;
    tables.Integer(4) = 120;
    PolygonObject polygon;
    // The upper-case SIZE is still taken, and %4 reads the published integer 120.
    EXPECT_EQ(RunBlock(polygon, "SIZE %4 30"), std::vector<bool>{true});
    EXPECT_FLOAT_EQ(polygon.GetSize().x, 120.0f);
    EXPECT_FLOAT_EQ(polygon.GetSize().y, 30.0f);
}

}  // namespace
}  // namespace Pirrelt
