// Drawing through real OpenGL (SDL's offscreen driver on Mesa's software
// renderer in test runs), checked by probing the read-back picture.

#include <fennisk/vyn_device.h>
#include <fennisk/vyn_texture.h>

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fennisk/testing/headless_window.h>
#include <lorquin/testing/message_recorder.h>
#include <sdl_handles/sdl_handles.h>

#include "tests/platform/image_fixtures.h"
#include <fennisk/testing/installed_fake_host.h>

namespace Fennisk {
namespace {

using Testing::HeadlessWindow;
using Testing::InstalledFakeHost;

// Draws frames through the real OpenGL render device and checks them by probing pixels of the
// picture read back after Present, or of the window itself. The RenderTest fixture makes a
// headless window, hands it to an installed fake host and only then constructs a vynDevice, whose
// render device it also publishes to the host. Each test runs its drawing inside Frame, which
// brackets a callback with BeginScene, Clear, an optional sprite bracket, EndScene, Present and a
// read-back checked to be 640 x 480. Textures are built by filling a locked surface, and window
// events are pushed through SDL to make the device show an unchanged frame again. A separate test
// constructs vynDevice with no usable context and checks the single message and stderr line it
// leaves.
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;

::testing::AssertionResult Near(std::uint32_t actual, std::uint32_t expected, int tolerance = 1) {
    // Only the blue, green and red bytes (shifts 0, 8, 16) are compared, so alpha is ignored; each
    // may differ by up to tolerance, e.g. 0xFF7F8080 is near 0xFF808080 at tolerance 1.
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            return ::testing::AssertionFailure()
                   << std::hex << "0x" << actual << " is not near 0x" << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

// Fields are built in declaration order and destroyed in reverse, so vyn_device_ goes before host_
// and window_ it was made against.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a
        // window or device.
        ASSERT_NE(window_.Get(), nullptr);
        // The host must hold the window before vynDevice is constructed; DeviceFailureTest shows
        // construction with no host window leaves no device.
        host_.window = window_.Get();
        vyn_device_ = std::make_unique<vynDevice>(true);
        ASSERT_NE(vyn_device_->device, nullptr) << "no OpenGL 3.3 context on this machine";
        // The host keeps a raw pointer into vyn_device_, so it has to be cleared before
        // vyn_device_ is reset, as ATextureMayOutliveItsDevice does.
        host_.render_device = vyn_device_->device.get();
    }

    // Dereferences without a check, relying on the null test in SetUp.
    RenderDevice& Device() { return *vyn_device_->device; }

    // One frame as the player draws it; the picture read back afterwards.
    FramePicture Frame(std::uint32_t background, const std::function<void()>& draw, bool sprite = true) {
        RenderDevice& device = Device();
        // Unbinds whatever texture an earlier frame left bound, so each frame starts from the same
        // binding.
        device.SetTexture(nullptr);
        // EXPECT rather than ASSERT because ASSERT can only be used in functions returning void.
        EXPECT_TRUE(device.BeginScene());
        device.Clear(background);
        // Whether the sprite bracket is open changes texture addressing:
        // ClampedInsideTheSpriteBracketWrappedOutside shows clamping inside it and wrapping
        // outside.
        if (sprite) device.BeginSprite();
        device.SetVertexFormat(VERTEX_FORMAT_TEXTURED);
        draw();
        if (sprite) device.EndSprite();
        device.EndScene();
        device.Present();
        FramePicture picture;
        // The read-back is taken after Present, so it holds the presented frame that later tests
        // compare with the window.
        EXPECT_TRUE(device.ReadPresentedFrame(picture));
        EXPECT_EQ(picture.width, 640);
        EXPECT_EQ(picture.height, 480);
        return picture;
    }

    // The fan starts at the bottom-left corner and goes up, right and down;
    // AQuadCoversExactlyItsPixels shows it fills x0 to x1 - 1 and y0 to y1 - 1, e.g. 10,20,30,40
    // covers pixels 10 to 29 and 20 to 39.
    void FlatRectangle(float x0, float y0, float x1, float y1, std::uint32_t colour) {
        const FlatVertex fan[4] = {
            {x0, y1, 0, 1, colour}, {x0, y0, 0, 1, colour}, {x1, y0, 0, 1, colour}, {x1, y1, 0, 1, colour}};
        Device().SetTexture(nullptr);
        Device().SetVertexFormat(VERTEX_FORMAT_FLAT);
        Device().DrawTriangleFan(fan, 4);
        // Restores the textured format Frame set, so DrawPoly calls later in the same callback are
        // unaffected.
        Device().SetVertexFormat(VERTEX_FORMAT_TEXTURED);
    }

    // A texture whose image is `width` x `height` pixels of `pixel(x, y)`.
    std::unique_ptr<vynTexture> Texture(int width, int height,
                                        const std::function<std::uint32_t(int, int)>& pixel,
                                        TextureFormat format = TEXTURE_FORMAT_A8R8G8B8) {
        auto texture = std::make_unique<vynTexture>();
        EXPECT_TRUE(texture->CreateTexture(width, height, format));
        SurfacePixels surface{};
        EXPECT_TRUE(texture->LockSurface(surface));
        // pitch counts uint32 elements here, not bytes; only width x height texels are written and
        // any pitch padding keeps what the surface held.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) surface.pixels[y * surface.pitch + x] = pixel(x, y);
        texture->UnlockSurface();
        return texture;
    }

    // Reads what the window shows, unlike picture.At, which reads the frame captured by
    // ReadPresentedFrame.
    std::uint32_t WindowPixel(int x, int y) { return Testing::WindowPixel(x, y); }
    void BlackenWindow() { Testing::FillWindow(kBlack); }

    // Pushes a window event for the headless window and then empties the queue; any effect must
    // come from an event filter or watch, which SDL calls during SDL_PushEvent, and nothing is
    // left queued for a later test.
    void SendWindowEvent(std::uint8_t which) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(SdlHandles::AsSdlWindow(window_.Get()));
        event.window.event = which;
        SDL_PushEvent(&event);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    HeadlessWindow window_;
    InstalledFakeHost host_;
    // Records messages shown through the host;
    // SwitchingToFullScreenAndBackKeepsTexturesAndTheClientSize expects it to stay empty.
    Lorquin::Testing::MessageRecorder messages_;
    std::unique_ptr<vynDevice> vyn_device_;
};

// Each probe pair checks an edge from inside and just outside: the rectangle ends at 29,39, and
// the 16 x 16 texture drawn at 100,100 ends at 115,115.
TEST_F(RenderTest, AQuadCoversExactlyItsPixels) {
    auto texture = Texture(16, 16, [](int, int) { return kWhite; });
    const FramePicture picture = Frame(kBlack, [&] {
        FlatRectangle(10, 20, 30, 40, kRed);
        texture->DrawPoly(Vector2{100, 100}, kWhite);
    });
    const struct {
        int x, y;
        std::uint32_t colour;
    } probes[] = {
        {10, 20, kRed},    {29, 39, kRed},     {9, 20, kBlack},    {10, 19, kBlack},
        {30, 39, kBlack},  {29, 40, kBlack},   {100, 100, kWhite}, {115, 115, kWhite},
        {99, 100, kBlack}, {116, 115, kBlack}, {115, 116, kBlack},
    };
    for (const auto& p : probes) {
        // Adds the probe's coordinates to any failure message.
        SCOPED_TRACE(::testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(picture.At(p.x, p.y), p.colour);
    }
}

// Texture and vertex colours multiply per channel, e.g. orange 0xFF8040 times 0x80FF80 gives red
// 0x80, green 0x80 and blue 0x40 x 0x80 / 0xFF, about 0x20.
TEST_F(RenderTest, TextureColourAndAlphaTimesVertexColourAndAlpha) {
    auto orange = Texture(8, 8, [](int, int) { return 0xFFFF8040u; });
    auto half = Texture(8, 8, [](int, int) { return 0x80FFFFFFu; });
    const FramePicture picture = Frame(kBlack, [&] {
        orange->DrawPoly(Vector2{0, 0}, 0xFF80FF80u);
        half->DrawPoly(Vector2{20, 0}, kWhite);
        orange->DrawPoly(Vector2{40, 0}, 0x80FFFFFFu);
    });
    EXPECT_TRUE(Near(picture.At(4, 4), 0xFF808020u));
    // Texture alpha 0x80 of white over black gives 0x80 in each channel.
    EXPECT_TRUE(Near(picture.At(24, 4), 0xFF808080u));
    // Vertex alpha 0x80 scales the opaque orange over black: 0xFF, 0x80, 0x40 become about 0x80,
    // 0x40, 0x20; Near absorbs the rounding.
    EXPECT_TRUE(Near(picture.At(44, 4), 0xFF804020u));
}

TEST_F(RenderTest, KeyedPixelsShowWhatLiesBehind) {
    const Testing::Picture image{2, 1, {0xFF00FF00u, 0xFF00FE00u}};
    const std::string png = Testing::SdlPng(image);
    vynTexture texture;
    // Loaded from PNG bytes, so the colour key is applied by the image loading path, not by
    // Texture above.
    ASSERT_TRUE(texture.LoadImageFromMemory("key.png", png.data(), png.size()));
    const FramePicture picture = Frame(kRed, [&] { texture.DrawPoly(Vector2{50, 60}, kWhite); });
    // The pixel exactly 0xFF00FF00 is keyed out and shows the red background, while 0xFF00FE00,
    // one step off in green, is drawn as it is.
    EXPECT_EQ(picture.At(50, 60), kRed);
    EXPECT_EQ(picture.At(51, 60), 0xFF00FE00u);
    EXPECT_EQ(picture.At(52, 60), kRed) << "transparent padding of the 2 x 2 texture";
    // Row 61 is the second texture row, which the one-row image does not fill; it must show the
    // background.
    EXPECT_EQ(picture.At(50, 61), kRed);
}

// Worked results: 0x40 alpha blue over red leaves red 0xFF x 0xBF / 0xFF = 0xBF and adds blue
// 0x40; darken multiplies white by 1 - 0x40/0xFF giving 0xBF; add gives 0x80 + 0xC0 = 0x140,
// clamped to 0xFF.
TEST_F(RenderTest, EachBlendPairIncludingSaturation) {
    const struct {
        const char* what;
        BlendFactor source, destination;
        std::uint32_t background, colour, expected;
    } cases[] = {
        {"alpha blend", BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha, kBlack, 0x80FFFFFFu, 0xFF808080u},
        {"alpha blend over colour", BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha, kRed, 0x400000FFu,
         0xFFBF0040u},
        {"darken", BlendFactor::Zero, BlendFactor::InvSrcColor, kWhite, 0xFF404040u, 0xFFBFBFBFu},
        {"darken ignores alpha", BlendFactor::Zero, BlendFactor::InvSrcColor, kWhite, 0x00FFFFFFu, kBlack},
        {"add", BlendFactor::One, BlendFactor::One, 0xFF202020u, 0xFF404040u, 0xFF606060u},
        {"add saturates", BlendFactor::One, BlendFactor::One, 0xFF808080u, 0xFFC0C0C0u, kWhite},
        {"add by alpha", BlendFactor::SrcAlpha, BlendFactor::One, 0xFF404040u, 0x80FFFFFFu, 0xFFC0C0C0u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FramePicture picture = Frame(c.background, [&] {
            // Blend state persists on the device, so it is put back to the SrcAlpha, InvSrcAlpha
            // pair the other cases and tests rely on.
            Device().SetBlend(c.source, c.destination);
            FlatRectangle(0, 0, 10, 10, c.colour);
            Device().SetBlend(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
        });
        EXPECT_TRUE(Near(picture.At(5, 5), c.expected));
        // A pixel outside the rectangle must be the background untouched, with alpha read back as
        // 0xFF.
        EXPECT_EQ(picture.At(15, 5), c.background | 0xFF000000u);
    }
}

TEST_F(RenderTest, MirroredQuadsShowMirrored) {
    // Left half red, right half blue.
    auto texture = Texture(16, 16, [](int x, int) { return x < 8 ? kRed : kBlue; });
    const FramePicture picture = Frame(kBlack, [&] {
        // The second argument scales the quad; a negative component mirrors it on that axis while
        // the probes show it still covers 100 to 115 of its own column.
        texture->DrawPoly(Vector2{100, 100}, Vector2{1, 1}, 0, kWhite);
        texture->DrawPoly(Vector2{200, 100}, Vector2{-1, 1}, 0, kWhite);
        texture->DrawPoly(Vector2{300, 100}, Vector2{1, -1}, 0, kWhite);
    });
    EXPECT_EQ(picture.At(102, 108), kRed);
    EXPECT_EQ(picture.At(113, 108), kBlue);
    EXPECT_EQ(picture.At(202, 108), kBlue) << "flipped left to right";
    EXPECT_EQ(picture.At(213, 108), kRed);
    EXPECT_EQ(picture.At(302, 108), kRed) << "flipped upside down still shows";
}

TEST_F(RenderTest, ClampedInsideTheSpriteBracketWrappedOutside) {
    // 4 x 4: the last column blue, the rest red. A quad 80 pixels wide maps u
    // from 0 to 2; at x = 44 u is about 1.1.
    auto texture = Texture(4, 4, [](int x, int) { return x == 3 ? kBlue : kRed; });
    const QuadVertex fan[4] = {{0, 40, 0, 1, kWhite, 0, 1},
                               {0, 0, 0, 1, kWhite, 0, 0},
                               {80, 0, 0, 1, kWhite, 2, 0},
                               {80, 40, 0, 1, kWhite, 2, 1}};
    const auto draw = [&] {
        // Binds the texture for the raw fan draw below, which carries its own u, v coordinates.
        texture->set();
        Device().DrawTriangleFan(fan, 4);
    };
    // At u of about 1.1, clamping samples the last column (blue), while wrapping takes u 0.1,
    // texel 0.4, the first column (red).
    EXPECT_EQ(Frame(kBlack, draw, true).At(44, 20), kBlue);
    EXPECT_EQ(Frame(kBlack, draw, false).At(44, 20), kRed);
}

TEST_F(RenderTest, UntexturedDrawsShowVertexColourAlone) {
    auto texture = Texture(4, 4, [](int, int) { return kRed; });
    const FramePicture picture = Frame(kBlack, [&] {
        // A red texture stays bound, yet the flat fan must show only its vertex green.
        texture->set();
        const FlatVertex triangle[3] = {
            {0, 0, 0, 1, 0xFF00FF00u}, {40, 0, 0, 1, 0xFF00FF00u}, {0, 40, 0, 1, 0xFF00FF00u}};
        Device().DrawTriangleFan(triangle, 3);
        // With no texture bound, the textured quad shows its vertex colour alone.
        Device().SetTexture(nullptr);
        const QuadVertex quad[4] = {{100, 110, 0, 1, kBlue, 0, 1},
                                    {100, 100, 0, 1, kBlue, 0, 0},
                                    {110, 100, 0, 1, kBlue, 1, 0},
                                    {110, 110, 0, 1, kBlue, 1, 1}};
        Device().DrawTriangleFan(quad, 4);
    });
    EXPECT_EQ(picture.At(5, 5), 0xFF00FF00u);
    // 35 + 35 = 70 exceeds 40, so the pixel lies outside the triangle.
    EXPECT_EQ(picture.At(35, 35), kBlack) << "beyond the triangle's diagonal";
    EXPECT_EQ(picture.At(105, 105), kBlue);
}

TEST_F(RenderTest, NewTextureContentsShowEvenWhenTheDrawsRepeat) {
    auto texture = Texture(8, 8, [](int, int) { return kRed; });
    const auto draw = [&] { texture->DrawPoly(Vector2{0, 0}, kWhite); };
    EXPECT_EQ(Frame(kBlack, draw).At(4, 4), kRed);
    // The second identical frame checks the read-back still holds the picture when nothing
    // changed.
    EXPECT_EQ(Frame(kBlack, draw).At(4, 4), kRed) << "an unchanged frame still reads back its picture";
    SurfacePixels surface{};
    ASSERT_TRUE(texture->LockSurface(surface));
    // Fills pitch x height elements, so padding beyond the width is overwritten too.
    std::fill(surface.pixels, surface.pixels + surface.pitch * surface.height, kBlue);
    texture->UnlockSurface();
    // Contents changed through Lock and Unlock must be used by the next draw even though the draw
    // calls are the same.
    EXPECT_EQ(Frame(kBlack, draw).At(4, 4), kBlue);
    // An empty callback leaves only the clear, so no earlier picture may persist.
    EXPECT_EQ(Frame(kBlack, [] {}).At(4, 4), kBlack);
}

// Opaque contents are written without blending; contents with any alpha
// below 0xFF must blend again.
TEST_F(RenderTest, ATextureThatStopsBeingOpaqueShowsWhatLiesBehindAgain) {
    auto texture = Texture(8, 8, [](int, int) { return kBlue; });
    const auto draw = [&] { texture->DrawPoly(Vector2{0, 0}, kWhite); };
    EXPECT_EQ(Frame(kRed, draw).At(4, 4), kBlue);
    const auto fill = [&](std::uint32_t argb) {
        SurfacePixels surface{};
        ASSERT_TRUE(texture->LockSurface(surface));
        std::fill(surface.pixels, surface.pixels + surface.pitch * surface.height, kBlue);
        surface.pixels[4 * surface.pitch + 4] = argb;
        texture->UnlockSurface();
    };
    // One fully transparent texel at 4,4 must show the red background while its neighbour stays
    // blue.
    fill(0x00000000u);
    FramePicture picture = Frame(kRed, draw);
    EXPECT_EQ(picture.At(4, 4), kRed);
    EXPECT_EQ(picture.At(3, 4), kBlue);
    fill(0x80FFFFFFu);
    // White at alpha 0x80 over red gives red 0xFF and green and blue about 0x80.
    EXPECT_TRUE(Near(Frame(kRed, draw).At(4, 4), 0xFFFF8080u));
    fill(kBlue);
    // Opaque texture contents again, but vertex alpha 0x80 must still blend: blue 0x80 over red
    // scaled to about 0x80.
    picture = Frame(kRed, [&] { texture->DrawPoly(Vector2{0, 0}, 0x80FFFFFFu); });
    EXPECT_TRUE(Near(picture.At(4, 4), 0xFF800080u)) << "an opaque texture under a translucent vertex colour";
}

// Two draws in one frame with a lock between them; the first must keep the red it had when drawn.
TEST_F(RenderTest, ADrawSeesTheContentsTheTextureHadWhenItWasDrawn) {
    auto texture = Texture(8, 8, [](int, int) { return kRed; });
    const FramePicture picture = Frame(kBlack, [&] {
        texture->DrawPoly(Vector2{0, 0}, kWhite);
        SurfacePixels surface{};
        ASSERT_TRUE(texture->LockSurface(surface));
        std::fill(surface.pixels, surface.pixels + surface.pitch * surface.height, kBlue);
        texture->UnlockSurface();
        texture->DrawPoly(Vector2{20, 0}, kWhite);
    });
    EXPECT_EQ(picture.At(4, 4), kRed);
    EXPECT_EQ(picture.At(24, 4), kBlue);
}

TEST_F(RenderTest, SurfaceWithoutAlphaDrawsOpaque) {
    auto text = Texture(
        512, 512, [](int x, int) { return x < 4 ? 0x00FFFFFFu : 0u; }, TEXTURE_FORMAT_X1R5G5B5);
    // The drawn quad follows these fields, not the 512 x 512 surface: the probe at x = 9 shows the
    // background.
    text->width = 8;
    text->height = 8;
    const FramePicture picture = Frame(kRed, [&] {
        text->DrawPoly(Vector2{0, 0}, Vector2{1, 1}, 0, kWhite);
    });
    EXPECT_EQ(picture.At(1, 1), kWhite);
    EXPECT_EQ(picture.At(6, 1), kBlack) << "a cleared surface is opaque black";
    EXPECT_EQ(picture.At(9, 1), kRed);
}

TEST_F(RenderTest, SwitchingToFullScreenAndBackKeepsTexturesAndTheClientSize) {
    auto texture = Texture(8, 8, [](int, int) { return kBlue; });
    // windowed is read by Reset, which must follow Release to rebuild the device in the new mode.
    vyn_device_->windowed = false;
    vyn_device_->Release();
    vyn_device_->Reset();
    EXPECT_FALSE(vyn_device_->windowed);
    EXPECT_TRUE(window_.IsFullscreen());
    // The texture made before the switch must still draw after it.
    EXPECT_EQ(Frame(kBlack, [&] { texture->DrawPoly(Vector2{0, 0}, kWhite); }).At(4, 4), kBlue);
    vyn_device_->windowed = true;
    vyn_device_->Release();
    vyn_device_->Reset();
    EXPECT_TRUE(vyn_device_->windowed);
    EXPECT_FALSE(window_.IsFullscreen());
    int width = 0;
    int height = 0;
    window_.ClientSize(width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    const FramePicture picture = Frame(kBlack, [&] { texture->DrawPoly(Vector2{0, 0}, kWhite); });
    EXPECT_EQ(picture.At(4, 4), kBlue);
    // The mode switches must not show any message.
    EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(RenderTest, AnUnchangedFrameIsShownAgainWhenTheWindowAsksForItsContents) {
    const auto draw = [&] { FlatRectangle(0, 0, 8, 8, kBlue); };
    // The first frame is shown, so the window holds red at 20,20.
    Frame(kRed, draw);
    ASSERT_EQ(WindowPixel(20, 20), kRed);
    const struct {
        std::uint8_t event;
        const char* name;
    } requests[] = {{SDL_WINDOWEVENT_EXPOSED, "exposed"},
                    {SDL_WINDOWEVENT_RESTORED, "restored"},
                    {SDL_WINDOWEVENT_SHOWN, "shown"},
                    {SDL_WINDOWEVENT_SIZE_CHANGED, "resized"}};
    for (const auto& request : requests) {
        SCOPED_TRACE(request.name);
        // Paints the window directly, outside the device, so the next check can tell whether a
        // frame was presented.
        BlackenWindow();
        Frame(kRed, draw);
        // The same frame again is not presented, so the window keeps the black painted into it.
        EXPECT_EQ(WindowPixel(20, 20), kBlack) << "an unchanged frame is not shown again unasked";
        // After the window event, the next identical frame must be presented again.
        SendWindowEvent(request.event);
        Frame(kRed, draw);
        EXPECT_EQ(WindowPixel(20, 20), kRed);
        EXPECT_EQ(WindowPixel(4, 4), kBlue);
        BlackenWindow();
        Frame(kRed, draw);
        EXPECT_EQ(WindowPixel(20, 20), kBlack) << "once shown, the picture is skipped again while unchanged";
    }
}

TEST_F(RenderTest, TheWindowShowsExactlyThePictureReadBack) {
    // Scaled, half-transparent and blended draws over a background:
    // what the window shows must be what a screenshot of the frame holds.
    auto texture = Texture(16, 16, [](int x, int y) {
        // Texel alpha is x x 16 (0 to 240) and red y x 15 (0 to 225), so neighbouring pixels
        // differ and scaling at part-pixel positions filters visible mixes.
        return (static_cast<std::uint32_t>(x * 16) << 24) | (static_cast<std::uint32_t>(y * 15) << 16) |
               0x3080u;
    });
    texture->width = 16;
    texture->height = 16;
    const FramePicture picture = Frame(kBlue, [&] {
        texture->DrawPoly(Vector2{10.5f, 20.25f}, Vector2{3.3f, 2.0f}, 0, 0xC0FFFFFFu);
        FlatRectangle(100, 100, 300, 200, 0x80FF8000u);
        // Additive blend for the second textured draw, then back to the alpha-blend pair.
        Device().SetBlend(BlendFactor::One, BlendFactor::One);
        texture->DrawPoly(Vector2{150.0f, 120.0f}, Vector2{4.0f, 4.0f}, 0, kWhite);
        Device().SetBlend(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
    });
    // Every third row is compared to keep the run short; ASSERT stops at the first mismatch
    // instead of reporting thousands.
    for (int y = 0; y < 480; y += 3) {
        for (int x = 0; x < 640; ++x) {
            ASSERT_EQ(WindowPixel(x, y), picture.At(x, y)) << x << "," << y;
        }
    }
}

TEST_F(RenderTest, FramesDrawnOnlyWhereTheyChangedShowWhatAWholeRedrawShows) {
    // Each scene is a run of frames; the window keeps its picture, so each
    // frame is drawn only where it differs from the one before. Every frame
    // must read back exactly as when it is drawn whole.
    auto background = Texture(64, 64, [](int x, int y) {
        return 0xFF000000u | (static_cast<std::uint32_t>(x * 4) << 16) |
               (static_cast<std::uint32_t>(y * 4) << 8);
    });
    background->width = 640;
    background->height = 480;
    auto sprite = Texture(16, 16, [](int x, int y) {
        // Alpha is x x 16 + 15, from 15 to 255, so every column is partly visible and only the
        // last fully opaque.
        return (static_cast<std::uint32_t>(x * 16 + 15) << 24) | (static_cast<std::uint32_t>(y * 15) << 16) |
               0x3080u;
    });
    const auto draw_background = [&] { background->DrawPoly(Vector2{0, 0}, Vector2{10, 7.5f}, 0, kWhite); };
    const auto recolour = [&](std::uint32_t colour) {
        SurfacePixels surface{};
        ASSERT_TRUE(sprite->LockSurface(surface));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) surface.pixels[y * surface.pitch + x] = colour;
        sprite->UnlockSurface();
    };
    using Step = std::function<void()>;
    const struct {
        const char* what;
        std::vector<Step> frames;
    } scenes[] = {
        {"a picture moving by whole and part pixels over a background",
         {[&] {
              draw_background();
              sprite->DrawPoly(Vector2{10, 10}, kWhite);
          },
          [&] {
              draw_background();
              sprite->DrawPoly(Vector2{13, 11}, kWhite);
          },
          [&] {
              draw_background();
              sprite->DrawPoly(Vector2{15.5f, 11.25f}, Vector2{2.5f, 1.5f}, 0, kWhite);
          },
          [&] {
              draw_background();
              sprite->DrawPoly(Vector2{300.75f, 200}, Vector2{-2, 2}, 0, 0x80FFFFFFu);
          }}},
        {"blended rectangles appearing, changing and going",
         {[&] { draw_background(); },
          [&] {
              draw_background();
              FlatRectangle(100, 100, 180, 140, 0x80FF8000u);
          },
          [&] {
              draw_background();
              FlatRectangle(100, 100, 180, 140, 0x80FF8000u);
              Device().SetBlend(BlendFactor::One, BlendFactor::One);
              FlatRectangle(150, 120, 220, 200, 0xFF404040u);
              Device().SetBlend(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
          },
          [&] {
              draw_background();
              Device().SetBlend(BlendFactor::Zero, BlendFactor::InvSrcColor);
              FlatRectangle(150, 120, 220, 200, 0xFF404040u);
              Device().SetBlend(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
          },
          [&] { draw_background(); }}},
        {"a picture whose texture changes in place, under another picture",
         {[&] {
              recolour(0xFF00FF00u);
              draw_background();
              sprite->DrawPoly(Vector2{40, 40}, Vector2{2, 2}, 0, kWhite);
              FlatRectangle(50, 50, 60, 60, 0x800000FFu);
          },
          [&] {
              recolour(0x80FF0000u);
              draw_background();
              sprite->DrawPoly(Vector2{40, 40}, Vector2{2, 2}, 0, kWhite);
              FlatRectangle(50, 50, 60, 60, 0x800000FFu);
          }}},
        {"pictures leaving the picture's edges",
         {[&] {
              draw_background();
              sprite->DrawPoly(Vector2{630, 470}, kWhite);
          },
          [&] {
              draw_background();
              sprite->DrawPoly(Vector2{-8, -8}, kWhite);
          },
          [&] {
              draw_background();
              sprite->DrawPoly(Vector2{700, 100}, kWhite);
          }}},
    };
    for (const auto& scene : scenes) {
        SCOPED_TRACE(scene.what);
        std::vector<FramePicture> partly;
        // All frames of a scene are drawn in order first, so every frame after the first can be
        // drawn only where it differs from the one before.
        for (const Step& frame : scene.frames) partly.push_back(Frame(kBlue, frame));
        // An ASSERT inside recolour ends only that lambda, so a fatal failure is checked here
        // before comparing.
        if (HasFatalFailure()) return;
        for (std::size_t i = 0; i < scene.frames.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "frame " << i);
            // The window system asks for the contents again: drawn whole.
            SendWindowEvent(SDL_WINDOWEVENT_EXPOSED);
            // Rerunning frame i also reruns its recolour step, so the texture holds the same
            // contents as when the partial frame was drawn.
            const FramePicture whole = Frame(kBlue, scene.frames[i]);
            for (int y = 0; y < 480; ++y) {
                for (int x = 0; x < 640; ++x) {
                    ASSERT_EQ(partly[i].At(x, y), whole.At(x, y)) << x << "," << y;
                }
            }
        }
    }
}

TEST_F(RenderTest, UnscaledDrawsShowTheirTexelsAndHalfTexelShiftsBlendNeighbours) {
    // A checkerboard of single texels: drawn unscaled on whole pixels every
    // pixel is one texel; shifted by half a pixel each pixel is filtered from
    // two texels, so black and white mix to grey.
    const auto checker = [](int x, int y) { return ((x + y) % 2) ? kWhite : kBlack; };
    auto texture = Texture(16, 16, checker);
    const FramePicture picture = Frame(kRed, [&] {
        // Whole-pixel position: each pixel centre falls on one texel centre.
        texture->DrawPoly(Vector2{10, 20}, kWhite);
        // Half a pixel right: pixel 41 + x has centre x + 1 in texel space, exactly between texels
        // x and x + 1, so black and white mix equally to about 0x80.
        texture->DrawPoly(Vector2{40.5f, 20}, kWhite);
        texture->DrawPoly(Vector2{70, 20.5f}, kWhite);
    });
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            ASSERT_EQ(picture.At(10 + x, 20 + y), checker(x, y)) << x << "," << y;
        }
    }
    // The outer two texels on each side are left out, where filtering meets the quad's edges;
    // tolerance 2 allows for filtering rounding.
    for (int y = 2; y < 14; ++y) {
        for (int x = 2; x < 14; ++x) {
            ASSERT_TRUE(Near(picture.At(41 + x, 20 + y), 0xFF808080u, 2))
                << "shifted right, " << x << "," << y;
            ASSERT_TRUE(Near(picture.At(70 + x, 21 + y), 0xFF808080u, 2))
                << "shifted down, " << x << "," << y;
        }
    }
}

TEST_F(RenderTest, ATextureMayOutliveItsDevice) {
    auto texture = Texture(8, 8, [](int, int) { return kBlue; });
    // Cleared first because the host points into the device about to be destroyed.
    host_.render_device = nullptr;
    vyn_device_.reset();
    texture.reset();  // no context left to delete it in: must not touch GL
    SUCCEED();
}

TEST(DeviceFailureTest, NoContextShowsTheCreationMessageAndLeavesNoDevice) {
    // Constructed with false, which the first case below names a window without OpenGL.
    HeadlessWindow plain_window(false);
    ASSERT_NE(plain_window.Get(), nullptr);
    InstalledFakeHost host;
    Lorquin::Testing::MessageRecorder messages;
    // Said once: the message, then one line with why every attempt failed.
    const struct {
        const char* what;
        void* window;
        std::vector<std::string> reasons;
    } cases[] = {
        {"window without OpenGL",
         plain_window.Get(),
         {"the drawing device cannot be made: OpenGL 3.3 core context: ",
          "; OpenGL 3.3 compatibility context: ", "; OpenGL default context: "}},
        {"no window", nullptr, {"the drawing device cannot be made: no window to draw on"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.Clear();
        host.window = c.window;
        ::testing::internal::CaptureStderr();
        vynDevice device(true);
        const std::string told = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(device.device, nullptr);
        // Exactly one message, whatever the number of failed attempts.
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, "描画デバイスの作成に失敗しました。");
        EXPECT_EQ(messages.Messages()[0].caption, std::nullopt);
        const std::string message_line = "描画デバイスの作成に失敗しました。\n";
        // The same text is also written to stderr on its own line, before the reasons.
        ASSERT_TRUE(std::string_view(told).starts_with(message_line)) << told;
        const std::string reason = told.substr(message_line.size());
        // All the reasons together take exactly one line.
        EXPECT_EQ(std::count(reason.begin(), reason.end(), '\n'), 1) << told;
        std::size_t at = 0;
        for (const std::string& part : c.reasons) {
            // Searching from the end of the previous match makes the order of the pieces part of
            // the check.
            at = reason.find(part, at);
            ASSERT_NE(at, std::string::npos) << part << " in " << reason;
            at += part.size();
        }
        device.Release();  // all harmless without a device
        device.Reset();
        device.InitState();
    }
}

}  // namespace
}  // namespace Fennisk
