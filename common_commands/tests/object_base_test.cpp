/*
 * Tests ObjectBase's default queries and its Draw, which puts a quad on the recording device.
 * Probe overrides every query with a settable field, so a test fixes position, scale, alpha,
 * image, texture, size and colour exactly, then checks the quad Draw records. Corners and
 * ExpectCorners compare that quad's four vertices in the device's bottom-left, top-left,
 * top-right, bottom-right order. The fixture opens a scene and sprite batch and selects the
 * textured vertex format, the state the flat draws must leave behind. The cases cover the flat
 * rectangle drawn without a texture, a textured cell chosen by image number, the inputs that draw
 * nothing, and how GetSize comes from the cell or the screen.
 */
#include "base/object_base.h"

#include <cstdint>
#include <vector>

#include <fennisk/quad_vertex.h>
#include <fennisk/vyn_texture.h>
#include <gtest/gtest.h>

#include "plugin_test_support.h"

namespace Pirrelt {
namespace {

using Fennisk::Testing::RecordedDraw;

// An object whose look is set by the test; everything else is ObjectBase's.
class Probe : public ObjectBase {
public:
    // Each query returns its field, so a test fixes exactly what Draw reads.
    Vector2 GetPos() override { return pos; }
    Vector2 GetScale() override { return scale; }
    std::uint8_t GetAlpha() override { return alpha; }
    int GetImage() override { return image; }
    Fennisk::vynTexture* GetTexture() override { return texture; }
    // With use_size false the size falls back to ObjectBase's own rule, which the last test
    // checks.
    Vector2 GetSize() override { return use_size ? size : ObjectBase::GetSize(); }
    std::uint32_t GetColor() override { return color; }

    // Defaults match a plain ObjectBase: origin, unit scale, opaque, image 0, no texture, white.
    Vector2 pos{0, 0};
    Vector2 scale{1, 1};
    std::uint8_t alpha = 255;
    int image = 0;
    Fennisk::vynTexture* texture = nullptr;
    bool use_size = false;
    Vector2 size{0, 0};
    std::uint32_t color = 0xFFFFFF;
};

struct Corner {
    float x, y;
};

// Vertex positions in recorded order: bottom-left, top-left, top-right, bottom-right.
std::vector<Corner> Corners(const RecordedDraw& draw) {
    std::vector<Corner> corners;
    for (const Fennisk::QuadVertex& v : draw.vertices) corners.push_back({v.x, v.y});
    return corners;
}

void ExpectCorners(const RecordedDraw& draw, const std::vector<Corner>& expected) {
    const std::vector<Corner> actual = Corners(draw);
    // ASSERT returns from this helper on a count mismatch, before the loop indexes expected.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(actual[i].x, expected[i].x);
        EXPECT_FLOAT_EQ(actual[i].y, expected[i].y);
    }
}

class ObjectBaseTest : public ::testing::Test {
protected:
    ObjectBaseTest() {
        host.device.InitState();
        host.device.BeginScene();
        host.device.BeginSprite();
        // The textured format is the frame's usual state, which a flat draw must put back.
        host.device.SetVertexFormat(Fennisk::VERTEX_FORMAT_TEXTURED);
    }

    // A 256 x 256 texture on the recording device with the given cell size.
    void MakeTexture(Fennisk::vynTexture& texture, int cell_width, int cell_height) {
        // The picture is always 256 x 256; width and height are then overwritten with the cell
        // size, which the cell and size arithmetic divides by (64-pixel cells give four a row).
        ASSERT_TRUE(texture.CreateTexture(256, 256, Fennisk::TEXTURE_FORMAT_A8R8G8B8));
        texture.width = cell_width;
        texture.height = cell_height;
    }

    pirrelt_test::FakeHost host;
};

TEST_F(ObjectBaseTest, DefaultQueriesDescribeAWhiteOpaqueObjectAtTheOrigin) {
    ObjectBase object;
    // A plain object has nothing to step, so Update reports false.
    EXPECT_FALSE(object.Update());
    EXPECT_FLOAT_EQ(object.GetPos().x, 0.0f);
    EXPECT_FLOAT_EQ(object.GetScale().y, 1.0f);
    EXPECT_EQ(object.GetAlpha(), 255);
    EXPECT_EQ(object.GetImage(), 0);
    EXPECT_EQ(object.GetTexture(), nullptr);
    EXPECT_EQ(object.GetColor(), 0xFFFFFFu);
    // Without a texture the size is the screen's.
    EXPECT_FLOAT_EQ(object.GetSize().x, 640.0f);
    EXPECT_FLOAT_EQ(object.GetSize().y, 480.0f);
}

TEST_F(ObjectBaseTest, FlatRectangleCoversPositionPlusScaledSize) {
    Probe object;
    object.pos = {10, 20};
    object.scale = {2, 1};
    object.use_size = true;
    // A size of 100 x 50 times scale 2 x 1 gives 200 x 50 from (10, 20), so the corners span x 10
    // to 210 and y 20 to 70.
    object.size = {100, 50};
    object.alpha = 128;
    object.Draw();

    ASSERT_EQ(host.device.draws.size(), 1u);
    const RecordedDraw& draw = host.device.draws[0];
    EXPECT_TRUE(draw.flat);
    EXPECT_EQ(draw.vertex_format, Fennisk::VERTEX_FORMAT_FLAT);
    EXPECT_EQ(draw.texture, nullptr);
    // Bottom-left, top-left, top-right, bottom-right.
    ExpectCorners(draw, {{10, 70}, {10, 20}, {210, 20}, {210, 70}});
    for (const Fennisk::QuadVertex& v : draw.vertices) {
        // Alpha sits in the top byte over the 0xRRGGBB colour: 128 << 24 | white.
        EXPECT_EQ(v.diffuse, 128u << 24 | 0xFFFFFFu);
        EXPECT_FLOAT_EQ(v.z, 0.0f);
        EXPECT_FLOAT_EQ(v.rhw, 1.0f);
    }
    // The frame's other draws rely on the textured format and no texture.
    EXPECT_EQ(host.device.VertexFormat(), Fennisk::VERTEX_FORMAT_TEXTURED);
    EXPECT_EQ(host.device.BoundTexture(), nullptr);
}

TEST_F(ObjectBaseTest, FlatRectangleUnbindsTheTextureBeforeDrawing) {
    Fennisk::vynTexture other;
    MakeTexture(other, 16, 16);
    // Another texture is bound first to show that the flat draw unbinds it instead of drawing with
    // it.
    other.set();
    ASSERT_NE(host.device.BoundTexture(), nullptr);
    Probe object;
    object.color = 0x123456;
    object.Draw();
    ASSERT_EQ(host.device.draws.size(), 1u);
    EXPECT_EQ(host.device.draws[0].texture, nullptr);
    // The default alpha 255 fills the top byte: 0xFF123456.
    EXPECT_EQ(host.device.draws[0].vertices[0].diffuse, 0xFF123456u);
    // With the default GetSize the screen size is scaled (here by 1).
    ExpectCorners(host.device.draws[0], {{0, 480}, {0, 0}, {640, 0}, {640, 480}});
}

TEST_F(ObjectBaseTest, TexturedObjectDrawsItsCellScaledAboutTheCentre) {
    Fennisk::vynTexture texture;
    MakeTexture(texture, 64, 64);
    Probe object;
    object.texture = &texture;
    object.pos = {100, 100};
    object.scale = {2, 2};
    object.image = 5;
    object.alpha = 200;
    object.color = 0x808080;
    object.Draw();

    ASSERT_EQ(host.device.draws.size(), 1u);
    const RecordedDraw& draw = host.device.draws[0];
    EXPECT_FALSE(draw.flat);
    EXPECT_EQ(draw.texture, texture.texture.get());
    EXPECT_EQ(draw.vertex_format, Fennisk::VERTEX_FORMAT_TEXTURED);
    // The 64-pixel cell at scale 2 is 128 wide, centred on 100 + 32 = 132, so it runs from 68 to
    // 196 both ways.
    ExpectCorners(draw, {{68, 196}, {68, 68}, {196, 68}, {196, 196}});
    // Cell 5 of a grid of four 64-pixel cells a row: column 1, row 1.
    EXPECT_FLOAT_EQ(draw.vertices[1].u, 0.25f);
    EXPECT_FLOAT_EQ(draw.vertices[1].v, 0.25f);
    // The cell's bottom-right is (64 + 64) / 256 = 0.5.
    EXPECT_FLOAT_EQ(draw.vertices[3].u, 0.5f);
    EXPECT_FLOAT_EQ(draw.vertices[3].v, 0.5f);
    EXPECT_EQ(draw.vertices[0].diffuse, 200u << 24 | 0x808080u);
}

TEST_F(ObjectBaseTest, NothingIsDrawnWithoutAlphaPictureOrUsableCell) {
    struct Case {
        const char* name;
        bool textured;
        bool loaded;
        int cell_width;
        int cell_height;
        std::uint8_t alpha;
    };
    const Case cases[] = {
        {"flat, alpha 0", false, false, 0, 0, 0},
        {"textured, alpha 0", true, true, 64, 64, 0},
        {"textured, no picture", true, false, 64, 64, 255},
        {"cell width 0", true, true, 0, 64, 255},
        {"cell height 0", true, true, 64, 0, 255},
        {"negative cell width", true, true, -8, 64, 255},
        {"cell wider than the texture", true, true, 300, 64, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.device.draws.clear();
        host.device.SetTexture(nullptr);
        Fennisk::vynTexture bound;
        MakeTexture(bound, 8, 8);
        bound.set();  // whatever is bound must stay bound
        host.device.SetVertexFormat(Fennisk::VERTEX_FORMAT_TEXTURED);

        Fennisk::vynTexture texture;
        // An unloaded texture gets only the cell size, without CreateTexture, so it has no device
        // picture.
        if (c.loaded)
            MakeTexture(texture, c.cell_width, c.cell_height);
        else {
            texture.width = c.cell_width;
            texture.height = c.cell_height;
        }
        Probe object;
        object.texture = c.textured ? &texture : nullptr;
        object.alpha = c.alpha;
        object.Draw();
        // Besides drawing nothing, Draw must leave the bound texture and the vertex format as it
        // found them.
        EXPECT_TRUE(host.device.draws.empty());
        EXPECT_EQ(host.device.BoundTexture(), bound.texture.get());
        EXPECT_EQ(host.device.VertexFormat(), Fennisk::VERTEX_FORMAT_TEXTURED);
    }
}

TEST_F(ObjectBaseTest, SizeOfATexturedObjectIsItsCellTimesItsScale) {
    Fennisk::vynTexture texture;
    texture.width = 64;
    texture.height = 32;
    Probe object;
    object.texture = &texture;
    object.scale = {0.5f, 2.0f};
    // A 64 x 32 cell times scale (0.5, 2) gives 32 x 64; the size needs no created picture.
    EXPECT_FLOAT_EQ(object.GetSize().x, 32.0f);
    EXPECT_FLOAT_EQ(object.GetSize().y, 64.0f);
    // Without a texture: the screen, asked for afresh, times the scale.
    object.texture = nullptr;
    host.width = 800;
    // GetSize reads the screen on each call, so the new width 800 gives 800 x 0.5 = 400, and the
    // height gives 480 x 2 = 960.
    EXPECT_FLOAT_EQ(object.GetSize().x, 400.0f);
    EXPECT_FLOAT_EQ(object.GetSize().y, 960.0f);
}

}  // namespace
}  // namespace Pirrelt
