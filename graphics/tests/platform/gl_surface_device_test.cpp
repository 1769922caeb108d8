// The OpenGL device on a surface that is not the SDL window's: it shows,
// sizes and switches the picture only through the surface.

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/gl/gl_render_device.h"
#include "tests/platform/fake_gl_surface.h"
#include <fennisk/testing/headless_window.h>

namespace Fennisk {
namespace {

using Testing::FakeGlSurface;
using Testing::WindowPixel;

constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;

class GlSurfaceDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { MakeDevice({}); }

    void MakeDevice(Testing::FakePresentation presentation) {
        device_.reset();
        ASSERT_NE(window_.Get(), nullptr);
        auto surface = std::make_unique<FakeGlSurface>(window_.Get(), log_, presentation);
        ASSERT_TRUE(surface->HasContext()) << "no OpenGL 3.3 context on this machine";
        surface_ = surface.get();
        device_ = CreateGlRenderDevice(std::move(surface), 640, 480);
        ASSERT_NE(device_, nullptr);
    }

    // One frame: `background` with a blue 64 x 64 square at (x, y).
    void Frame(std::uint32_t background, float x = 0, float y = 0) {
        ASSERT_TRUE(device_->BeginScene());
        device_->Clear(background);
        const FlatVertex square[4] = {{x, y + 64, 0, 1, kBlue},
                                      {x, y, 0, 1, kBlue},
                                      {x + 64, y, 0, 1, kBlue},
                                      {x + 64, y + 64, 0, 1, kBlue}};
        device_->SetVertexFormat(VERTEX_FORMAT_FLAT);
        device_->DrawTriangleFan(square, 4);
        device_->EndScene();
        device_->Present();
    }

    // One frame: `background` covered by `count` full-picture `colour` fans.
    void FrameOfFullFans(std::uint32_t background, std::uint32_t colour, int count) {
        ASSERT_TRUE(device_->BeginScene());
        device_->Clear(background);
        const FlatVertex whole[4] = {
            {0, 480, 0, 1, colour}, {0, 0, 0, 1, colour}, {640, 0, 0, 1, colour}, {640, 480, 0, 1, colour}};
        device_->SetVertexFormat(VERTEX_FORMAT_FLAT);
        for (int i = 0; i < count; ++i) device_->DrawTriangleFan(whole, 4);
        device_->EndScene();
        device_->Present();
    }

    Testing::HeadlessWindow window_;
    Testing::FakeSurfaceLog log_;
    FakeGlSurface* surface_ = nullptr;
    std::unique_ptr<RenderDevice> device_;
};

TEST_F(GlSurfaceDeviceTest, AnUnchangedFrameIsShownAgainOnlyWhenTheSurfaceLostItsContents) {
    Frame(kRed);
    EXPECT_EQ(log_.swaps, 1);
    Frame(kRed);
    EXPECT_EQ(log_.swaps, 1) << "the window already shows this picture";
    surface_->LoseContents();
    Frame(kRed);
    EXPECT_EQ(log_.swaps, 2);
    Frame(0xFF00FF00u);
    EXPECT_EQ(log_.swaps, 3);
}

// A frame of very many full-picture fans is drawn in parts while the
// device's question is asked; a yes leaves it unshown and unread. Ordinary
// frames never ask.
TEST_F(GlSurfaceDeviceTest, AStopAskedWhileAFrameOfManyPicturesIsDrawnLeavesItUnshown) {
    int asked = 0;
    bool stop = true;
    device_->AskWhileDrawing([&] {
        ++asked;
        return stop;
    });
    Frame(kRed);
    EXPECT_EQ(log_.swaps, 1);
    EXPECT_EQ(asked, 0) << "an ordinary frame is drawn in one piece";

    FrameOfFullFans(kRed, kBlue, 2000);
    EXPECT_EQ(log_.swaps, 1) << "a stopped frame is not shown";
    EXPECT_GE(asked, 1);
    FramePicture picture;
    EXPECT_FALSE(device_->ReadPresentedFrame(picture)) << "part of a picture is no screenshot";

    // Not stopped, the same frame is drawn whole and shown.
    stop = false;
    asked = 0;
    FrameOfFullFans(kRed, kBlue, 2000);
    EXPECT_EQ(log_.swaps, 2);
    EXPECT_GT(asked, 1) << "asked between the parts";
    EXPECT_EQ(WindowPixel(300, 300), kBlue);
    ASSERT_TRUE(device_->ReadPresentedFrame(picture));
    EXPECT_EQ(picture.At(300, 300), kBlue);
}

TEST_F(GlSurfaceDeviceTest, APictureIsScaledIntoTheSizeTheSurfaceReports) {
    // Half the picture's size: the picture shown at half scale in the
    // surface's lower left corner (GL's origin), the screenshot unchanged.
    surface_->ReportSize(SurfaceSize{320, 240});
    Frame(kRed);
    EXPECT_EQ(WindowPixel(10, 250), kBlue);
    EXPECT_EQ(WindowPixel(40, 250), kRed);
    EXPECT_EQ(WindowPixel(10, 10), 0xFF000000u) << "outside the surface's reported size: cleared";
    FramePicture picture;
    ASSERT_TRUE(device_->ReadPresentedFrame(picture));
    EXPECT_EQ(picture.At(60, 60), kBlue);
    EXPECT_EQ(picture.At(70, 60), kRed);
}

TEST_F(GlSurfaceDeviceTest, AStillPictureIsShownWholeAtEachNewSizeWithoutBeingAsked) {
    // No event says the window was resized (a window manager resizing it
    // itself, or the surface following late): the size the surface reports
    // is enough. At a new size the window is first shown black, so that a
    // surface that takes up the size only after a swap has it, then the
    // picture twice; then nothing more.
    for (const Testing::FakePresentation presentation :
         {Testing::FakePresentation{false, false}, Testing::FakePresentation{false, true}}) {
        SCOPED_TRACE(presentation.shows_regions ? "shows regions" : "swaps");
        log_ = {};
        MakeDevice(presentation);
        const auto shown = [&] { return log_.swaps + static_cast<int>(log_.regions.size()); };
        const struct {
            SurfaceSize size;
            int shown_after_three_frames;
            std::string first_calls;  // the first frame's draws and shows
        } steps[] = {{{640, 480}, 1, "DDS"},
                     // Scaled: the bars are cleared before the picture is shown.
                     {{320, 240}, 4, "DSDDDS"},
                     {{320, 240}, 4, ""},
                     {{640, 480}, 7, "DSDDS"},
                     {{640, 360}, 10, "DSDDDS"}};
        for (const auto& step : steps) {
            SCOPED_TRACE(::testing::Message() << step.size.width << " x " << step.size.height);
            surface_->ReportSize(step.size);
            log_.renderer_calls.clear();
            Frame(kRed);
            std::string first_calls = log_.renderer_calls;
            std::erase_if(first_calls, [](char call) { return call != 'D' && call != 'S'; });
            EXPECT_EQ(first_calls, step.first_calls) << "a new size is shown black (cleared, shown) first";
            for (int frame = 1; frame < 3; ++frame) Frame(kRed);
            EXPECT_EQ(shown(), step.shown_after_three_frames);
        }
        // Shown at 640 x 360: the picture at 480 x 360, centred between bars.
        EXPECT_EQ(WindowPixel(81, 120 + 10), kBlue);
        EXPECT_EQ(WindowPixel(81 + 100, 120 + 100), kRed);
        EXPECT_EQ(WindowPixel(79, 200), 0xFF000000u);
        EXPECT_EQ(WindowPixel(561, 200), 0xFF000000u);
    }
}

TEST_F(GlSurfaceDeviceTest, SwitchingPresentationGoesThroughTheSurfaceAndShowsTheNextFrame) {
    Frame(kRed);
    ASSERT_TRUE(device_->Reset(false));
    Frame(kRed);
    ASSERT_TRUE(device_->Reset(true));
    EXPECT_EQ(log_.switches, (std::vector<bool>{false, true}));
    Frame(kRed);
    EXPECT_EQ(log_.swaps, 3) << "each switch shows the unchanged picture anew";
}

TEST_F(GlSurfaceDeviceTest, AHeldFrameIsShownWhenAskedOrBeforeTheNextOneIsDrawn) {
    using Testing::ShownRegion;
    MakeDevice({.keeps_back_buffer = false, .shows_regions = true});
    device_->HoldPresentedFrames(true);
    Frame(kRed);
    EXPECT_TRUE(log_.regions.empty()) << "held: drawn, not shown";
    FramePicture picture;
    ASSERT_TRUE(device_->ReadPresentedFrame(picture)) << "a screenshot reads the drawn frame";
    EXPECT_EQ(picture.At(300, 300), kRed);
    EXPECT_EQ(picture.At(10, 10), kBlue);
    device_->ShowHeldFrame();
    device_->ShowHeldFrame();
    EXPECT_EQ(log_.regions, (std::vector<ShownRegion>{{0, 0, 640, 480}})) << "shown once";
    // Never shown by the loop: the held frame goes to the screen, with its
    // own changed rectangle, before the next one is drawn over it.
    Frame(kRed, 100, 50);
    Frame(kRed, 100.5f, 50);
    EXPECT_EQ(log_.regions, (std::vector<ShownRegion>{{0, 0, 640, 480}, {0, 480 - 115, 165, 115}}));
    ASSERT_TRUE(device_->Reset(false));
    EXPECT_EQ(log_.regions.size(), 3u) << "a presentation switch shows what was held for the old one";
    EXPECT_EQ(WindowPixel(120, 60), kBlue);
    EXPECT_EQ(WindowPixel(99, 60), kRed);

    // Released, frames are shown at once again.
    log_ = {};
    MakeDevice({});
    device_->HoldPresentedFrames(true);
    Frame(kRed);
    EXPECT_EQ(log_.swaps, 0);
    device_->HoldPresentedFrames(false);
    EXPECT_EQ(log_.swaps, 1) << "the held frame is shown on release";
    Frame(kRed, 8, 8);
    EXPECT_EQ(log_.swaps, 2);
}

// The scaling blit is built once frames are shown, in the window's
// bottom-left corner (the picture's is kept red here): the picture held for
// the tick and the one read back keep their pixels there.
TEST_F(GlSurfaceDeviceTest, TheScalingBlitBuiltInSpareTimeLeavesTheWindowsPictureAlone) {
    const Testing::FakePresentation presentations[] = {{false, false}, {true, false}, {false, true}};
    for (const Testing::FakePresentation& presentation : presentations) {
        SCOPED_TRACE(::testing::Message() << "keeps the back buffer " << presentation.keeps_back_buffer
                                          << ", shows regions " << presentation.shows_regions);
        log_ = {};
        MakeDevice(presentation);
        device_->HoldPresentedFrames(true);
        Frame(kRed, 100, 50);
        device_->ShowHeldFrame();
        Frame(kRed, 101, 50);
        device_->UseSpareTime();
        for (const auto& [x, y] : {std::pair{0, 479}, std::pair{1, 478}, std::pair{1, 479}}) {
            EXPECT_EQ(WindowPixel(x, y), kRed) << "held frame at " << x << "," << y;
        }
        device_->ShowHeldFrame();
        FramePicture picture;
        ASSERT_TRUE(device_->ReadPresentedFrame(picture));
        EXPECT_EQ(picture.At(0, 479), kRed);
        EXPECT_EQ(picture.At(1, 478), kRed);
        EXPECT_EQ(picture.At(120, 60), kBlue);
    }
}

// The renderer draws what it is given later, on its own threads. It may
// still draw the frame shown last while the next one is given to it, but each
// frame is drawn only once the renderer has finished the frame shown before
// that, so frames cannot pile up in memory however slowly they are drawn.
TEST_F(GlSurfaceDeviceTest, ANewFrameIsDrawnOnlyOnceTheRendererFinishedTheFrameBeforeTheLastShown) {
    struct Case {
        const char* name;
        Testing::FakePresentation presentation;
        bool held;
        bool shown_by_the_loop;  // held frames shown at each tick, or only before the next is drawn
    };
    const Case cases[] = {
        {"shown at once with a swap", {false, false}, false, false},
        {"shown at once by rectangles", {false, true}, false, false},
        {"held and shown at each tick", {false, true}, true, true},
        {"held and shown before the next is drawn", {true, false}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_ = {};
        MakeDevice(c.presentation);
        device_->HoldPresentedFrames(c.held);
        log_.renderer_calls.clear();
        for (const float x : {0.0f, 50.0f, 100.0f, 200.0f}) {
            Frame(kRed, x, 50);
            if (c.shown_by_the_loop) device_->ShowHeldFrame();
        }
        device_->ShowHeldFrame();
        // Per frame: a clear and a draw, shown, marked; from the third frame
        // on, each first waits for the mark of the frame two before it.
        EXPECT_EQ(log_.renderer_calls, "DDSM"
                                       "DDSM"
                                       "W1DDSM"
                                       "W2DDSM");
        EXPECT_EQ(WindowPixel(220, 60), kBlue);
        EXPECT_EQ(WindowPixel(120, 60), kRed);
    }
}

// The software renderer keeps idle batches of work that still hold textures
// the game deleted. Once 64 MB of textures are deleted, the frame shown next
// is followed by a batch for each the renderer may keep (64, each a draw of
// its own, into a target of their own): the window's picture is untouched.
TEST_F(GlSurfaceDeviceTest, DeletedTexturesMakeTheRendererTakeUpEachBatchOnceAfterTheNextFrame) {
    std::vector<std::unique_ptr<DeviceTexture>> textures;
    for (int i = 0; i < 17; ++i) {
        textures.push_back(device_->CreateTexture(1024, 1024, TEXTURE_FORMAT_A8R8G8B8));
        ASSERT_NE(textures.back(), nullptr);
    }
    Frame(kRed, 0, 50);
    textures.resize(2);  // 60 MB deleted
    log_.renderer_calls.clear();
    Frame(kRed, 100, 50);
    EXPECT_EQ(log_.renderer_calls, "DDSM");
    textures.resize(1);  // 64 MB
    log_.renderer_calls.clear();
    Frame(kRed, 200, 50);
    EXPECT_EQ(log_.renderer_calls, "W1DDSM" + std::string(64, 'D'));
    EXPECT_EQ(WindowPixel(220, 60), kBlue);
    EXPECT_EQ(WindowPixel(120, 60), kRed);
    log_.renderer_calls.clear();
    Frame(kRed, 300, 50);
    EXPECT_EQ(log_.renderer_calls, "W2DDSM");
    EXPECT_EQ(WindowPixel(320, 60), kBlue);
    EXPECT_EQ(WindowPixel(220, 60), kRed);
}

// The slow batch keeps the renderer's first batch busy only when it blends;
// the fans drawn last may have left blending off.
TEST_F(GlSurfaceDeviceTest, TheBatchReleaseBlendsAlsoAfterAnOpaqueFan) {
    std::vector<std::unique_ptr<DeviceTexture>> textures;
    for (int i = 0; i < 16; ++i) {
        textures.push_back(device_->CreateTexture(1024, 1024, TEXTURE_FORMAT_A8R8G8B8));
        ASSERT_NE(textures.back(), nullptr);
    }
    textures.clear();  // 64 MB deleted
    log_.draws_blended.clear();
    Frame(kRed, 200, 50);  // the blue square covers opaquely: drawn without blending
    ASSERT_EQ(log_.draws_blended.size(), 1u + 64u);
    EXPECT_FALSE(log_.draws_blended.front()) << "the square is expected to be drawn without blending";
    EXPECT_EQ(std::vector<bool>(log_.draws_blended.begin() + 1, log_.draws_blended.end()),
              std::vector<bool>(64, true));
    log_.draws_blended.clear();
    Frame(kRed, 300, 50);
    EXPECT_EQ(log_.draws_blended, std::vector<bool>{false}) << "the drawer's own blending state is kept";
    EXPECT_EQ(WindowPixel(320, 60), kBlue);
}

TEST_F(GlSurfaceDeviceTest, WhereTheSurfaceShowsPartsOnlyTheChangedRectangleIsShown) {
    MakeDevice({.keeps_back_buffer = false, .shows_regions = true});
    using Testing::ShownRegion;
    Frame(kRed);
    Frame(kRed, 100, 50);
    // The square's old and new places, a pixel wider all round, clipped to
    // the picture; GL's rows count from the bottom.
    Frame(kRed, 100.5f, 50);
    surface_->LoseContents();
    Frame(kRed, 100.5f, 50);
    EXPECT_EQ(log_.regions,
              (std::vector<ShownRegion>{
                  {0, 0, 640, 480}, {0, 480 - 115, 165, 115}, {99, 480 - 115, 67, 66}, {0, 0, 640, 480}}));
    EXPECT_EQ(log_.swaps, 0) << "the back buffer must keep the whole picture";
    EXPECT_EQ(WindowPixel(99, 60), kRed);
    EXPECT_EQ(WindowPixel(120, 60), kBlue);
    EXPECT_EQ(WindowPixel(10, 10), kRed) << "the square's first place is drawn over";
}

TEST_F(GlSurfaceDeviceTest, ASurfaceThatKeepsNothingAcrossASwapIsDrawnWhole) {
    for (const Testing::FakePresentation presentation :
         {Testing::FakePresentation{false, false}, Testing::FakePresentation{true, false}}) {
        SCOPED_TRACE(presentation.keeps_back_buffer ? "keeps its back buffer" : "keeps nothing");
        log_ = {};
        MakeDevice(presentation);
        Frame(kRed);
        // Spoil the back buffer where the next frame does not change: only a
        // whole redraw puts the picture back.
        Testing::FillWindow(0xFF00FF00u);
        Frame(kRed, 8, 8);
        EXPECT_EQ(log_.swaps, 2);
        EXPECT_EQ(WindowPixel(400, 300), presentation.keeps_back_buffer ? 0xFF00FF00u : kRed);
        EXPECT_EQ(WindowPixel(20, 20), kBlue);
    }
}

TEST_F(GlSurfaceDeviceTest, AScaledPictureDrawnOnlyWhereItChangedReadsBackAsWhenDrawnWhole) {
    // Scaled into the window, the picture is drawn off screen, which keeps
    // it from frame to frame.
    surface_->ReportSize(SurfaceSize{320, 240});
    const float places[][2] = {{0, 0}, {3, 2}, {3.5f, 2.25f}, {200, 100}, {600, 440}};
    std::vector<FramePicture> partly;
    for (const auto& place : places) {
        Frame(kRed, place[0], place[1]);
        partly.emplace_back();
        ASSERT_TRUE(device_->ReadPresentedFrame(partly.back()));
    }
    for (std::size_t i = 0; i < std::size(places); ++i) {
        SCOPED_TRACE(::testing::Message() << "frame " << i);
        surface_->LoseContents();
        Frame(kRed, places[i][0], places[i][1]);
        FramePicture whole;
        ASSERT_TRUE(device_->ReadPresentedFrame(whole));
        ASSERT_EQ(partly[i].argb, whole.argb);
    }
    EXPECT_EQ(WindowPixel(5, 470), kRed) << "the scaled picture is shown";
}

}  // namespace
}  // namespace Fennisk
