/*
 * Drives vynTexture's drawing through an installed fake host whose device answer is a recording
 * device, then checks the four vertices of each quad: position, UV, depth 0, rhw 1 and colour.
 * Corners run bottom-left, top-left, top-right, bottom-right. The fixture owns both device and
 * host, so each test's draws land in device_.draws.
 */
#include <fennisk/vyn_texture.h>

#include <gtest/gtest.h>

#include <fennisk/testing/recording_render_device.h>

#include <fennisk/testing/installed_fake_host.h>

namespace Fennisk {
namespace {

using Testing::InstalledFakeHost;
using Testing::RecordingRenderDevice;

struct Corner {
    float x, y, u, v;
};

class DrawPolyTest : public ::testing::Test {
protected:
    // Both members are built before this body runs, so the host can point at device_ here.
    DrawPolyTest() { host_.render_device = &device_; }

    // A 256 x 256 texture drawn in 64 x 64 cells.
    vynTexture CellTexture(int cell_width, int cell_height) {
        vynTexture texture;
        EXPECT_TRUE(texture.CreateTexture(256, 256, TEXTURE_FORMAT_A8R8G8B8));
        // Only width and height become the cell size; the device texture stays 256 x 256, and the
        // cell UVs are measured against that.
        texture.width = cell_width;
        texture.height = cell_height;
        return texture;
    }

    void ExpectCorners(const Testing::RecordedDraw& draw, const Corner (&corners)[4], std::uint32_t colour) {
        // One quad is one four-vertex triangle fan.
        ASSERT_EQ(draw.vertices.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(::testing::Message() << "vertex " << i);
            const QuadVertex& v = draw.vertices[i];
            EXPECT_FLOAT_EQ(v.x, corners[i].x);
            EXPECT_FLOAT_EQ(v.y, corners[i].y);
            EXPECT_FLOAT_EQ(v.u, corners[i].u);
            EXPECT_FLOAT_EQ(v.v, corners[i].v);
            EXPECT_EQ(v.z, 0.0f);
            EXPECT_EQ(v.rhw, 1.0f);
            EXPECT_EQ(v.diffuse, colour);
        }
    }

    RecordingRenderDevice device_;
    InstalledFakeHost host_;
};

TEST_F(DrawPolyTest, CellScaledAboutItsCentreBottomLeftFirst) {
    vynTexture texture = CellTexture(64, 64);
    const struct {
        const char* what;
        Vector2 scale;
        int cell;
        Corner corners[4];
    } cases[] = {
        {"scale 1, cell 0",
         {1, 1},
         0,
         {{100, 164, 0, 0.25f}, {100, 100, 0, 0}, {164, 100, 0.25f, 0}, {164, 164, 0.25f, 0.25f}}},
        {"scale 2, cell 5",
         {2, 2},
         5,
         {{68, 196, 0.25f, 0.5f}, {68, 68, 0.25f, 0.25f}, {196, 68, 0.5f, 0.25f}, {196, 196, 0.5f, 0.5f}}},
        {"mirrored: scale -1, 1",
         {-1, 1},
         0,
         {{164, 164, 0, 0.25f}, {164, 100, 0, 0}, {100, 100, 0.25f, 0}, {100, 164, 0.25f, 0.25f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        device_.draws.clear();
        // With half sizes 32, the quad is centred on position plus half size, (132, 132), and
        // spans the cell size times scale: scale 1 gives 100 to 164, scale 2 gives 132 - 64 = 68
        // to 196. Scale -1 swaps the x positions while the UVs keep their order, mirroring the
        // picture.
        texture.DrawPoly(Vector2{100, 100}, c.scale, c.cell, 0x80FFFFFFu);
        ASSERT_EQ(device_.draws.size(), 1u);
        EXPECT_EQ(device_.draws[0].texture, texture.texture.get()) << "the texture is bound for the draw";
        ExpectCorners(device_.draws[0], c.corners, 0x80FFFFFFu);
    }
}

TEST_F(DrawPolyTest, OddCellSizeHalvesTruncate) {
    vynTexture texture = CellTexture(5, 3);  // hw 2, hh 1
    texture.DrawPoly(Vector2{10, 20}, Vector2{3, 3}, 0, 0xFFFFFFFFu);
    ASSERT_EQ(device_.draws.size(), 1u);
    const QuadVertex& top_left = device_.draws[0].vertices[1];
    // Top-left is position minus half size times scale plus half size: x 10 - 6 + 2 = 6, y 20 - 3
    // + 1 = 18. The span uses the full size, 5 x 3 = 15 and 3 x 3 = 9, so only the centre moves
    // with truncation.
    EXPECT_FLOAT_EQ(top_left.x, 10 - 2 * 3 + 2);
    EXPECT_FLOAT_EQ(top_left.y, 20 - 1 * 3 + 1);
    EXPECT_FLOAT_EQ(device_.draws[0].vertices[2].x - top_left.x, 15);
    EXPECT_FLOAT_EQ(device_.draws[0].vertices[0].y - top_left.y, 9);
}

TEST_F(DrawPolyTest, WholeImageAtItsPositionUnscaled) {
    vynTexture texture;
    ASSERT_TRUE(texture.CreateTexture(640, 480, TEXTURE_FORMAT_A8R8G8B8));
    // The two-argument DrawPoly draws the whole image unscaled from its position: 640 x 480 at (5,
    // 7) spans 5 to 645 and 7 to 487, with UVs of 0.625 by 0.9375, the image's share of the
    // texture.
    texture.DrawPoly(Vector2{5, 7}, 0xFF102030u);
    ASSERT_EQ(device_.draws.size(), 1u);
    ExpectCorners(device_.draws[0],
                  {{5, 487, 0, 0.9375f}, {5, 7, 0, 0}, {645, 7, 0.625f, 0}, {645, 487, 0.625f, 0.9375f}},
                  0xFF102030u);
}

TEST_F(DrawPolyTest, NothingIsDrawnWithoutAGridOrATexture) {
    const struct {
        const char* what;
        int width, height;
    } cases[] = {{"width 0", 0, 64},
                 {"height 0", 64, 0},
                 {"negative width", -8, 64},
                 {"wider than the texture", 300, 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vynTexture texture = CellTexture(c.width, c.height);
        texture.DrawPoly(Vector2{0, 0}, Vector2{1, 1}, 1, 0xFFFFFFFFu);
    }
    // An untouched vynTexture has no device texture, so neither overload may draw even with a
    // valid cell size.
    vynTexture empty;
    empty.width = 64;
    empty.height = 64;
    empty.DrawPoly(Vector2{0, 0}, Vector2{1, 1}, 0, 0xFFFFFFFFu);
    empty.DrawPoly(Vector2{0, 0}, 0xFFFFFFFFu);
    EXPECT_TRUE(device_.draws.empty());
}

TEST_F(DrawPolyTest, SetBindsTheTextureOnStageZero) {
    vynTexture texture = CellTexture(64, 64);
    // set only binds; no draw is expected from it.
    texture.set();
    EXPECT_EQ(device_.BoundTexture(), texture.texture.get());
}

}  // namespace
}  // namespace Fennisk
