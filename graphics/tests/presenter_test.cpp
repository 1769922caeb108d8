// The presenter's decisions, checked against a drawer that only records what
// it is told: no OpenGL runs here.

#include "src/presenter.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace Fennisk {
namespace {

// What the drawer was told, as one line of words; a stream keeps GCC 12's
// -Wrestrict false positive on chained string additions away.
template <typename... Parts> std::string Told(const Parts&... parts) {
    // Streams each part in turn, so Told("draw ", "window", " from ", 2) gives "draw window from
    // 2".
    std::ostringstream line;
    (line << ... << parts);
    return line.str();
}

// A rectangle as left,top-right,bottom, for example 0,0-165,115.
std::string Describe(const PixelRect& area) {
    return Told(area.left, ",", area.top, "-", area.right, ",", area.bottom);
}

// Every target other than the window is written as offscreen.
const char* Describe(DrawTarget target) { return target == DrawTarget::Window ? "window" : "offscreen"; }

// What the window is like, as the drawer reports it.
struct Window {
    // These defaults are kSwapping's window: the picture's own 640 x 480, 8 bits a channel, no
    // region showing and no back buffer kept.
    SurfaceSize size{640, 480};
    bool full_colour = true;
    bool shows_regions = false;
    bool keeps_back_buffer = false;
};

// The size a switch of presentation gives the window: full screen, or back
// to the picture's size.
constexpr SurfaceSize kFullScreen{1280, 960};
// Equal to the 640 x 480 picture that each presenter in these tests is made for.
constexpr SurfaceSize kWindowed{640, 480};

// Records every call as one line in `told`, and keeps the drawable surface apart from the window's
// size. A swap or showing into a surface whose size differs from the window's gets that surface
// size added to its line, and no expected list contains such a line.
class FakeFrameDrawer final : public FrameDrawer {
public:
    Window window;
    // The size of the surface drawn into. As with Mesa's software GLX, it
    // takes up the window's size only when it is next drawn into after a swap.
    SurfaceSize drawable{640, 480};
    // Set by each call that puts a picture on screen; the next use of the surface then takes up
    // the window's size.
    bool swapped = false;
    bool textures_unchanged = true;
    bool switch_succeeds = true;
    bool switch_resizes = false;  // a switch changes the window's size at once
    bool stop_drawing = false;    // every draw is stopped part way
    std::vector<std::string> told;

    SurfaceSize WindowSize() const override { return window.size; }
    bool WindowKeepsFullColour() const override { return window.full_colour; }
    bool WindowShowsRegions() const override { return window.shows_regions; }
    bool WindowKeepsBackBuffer() const override { return window.keeps_back_buffer; }
    void MakeCurrent() override {}
    // Blanking counts as a swap, so the first draw into the window after it gets a surface of the
    // current window size.
    void BlankWindow() override {
        UseSurface();
        told.push_back("blank");
        swapped = true;
    }
    // Only a draw into the window touches the surface; off-screen draws leave `drawable` as it is.
    // Returns false while `stop_drawing` is set.
    bool Draw(const FrameRecording&, std::size_t from, DrawTarget target, const PixelRect* only) override {
        if (target == DrawTarget::Window) UseSurface();
        const std::string part = from != 0 ? Told(" from ", from) : std::string();
        told.push_back(Told("draw ", Describe(target), part, " ", only != nullptr ? Describe(*only) : "whole",
                            stop_drawing ? " (stopped)" : ""));
        return !stop_drawing;
    }
    // Compares the size the transform scales into with the surface drawn into. The " on a ..."
    // suffix marks a frame shown for a size the surface does not have yet.
    void ShowOffscreen(const PictureTransform& shown) override {
        UseSurface();
        std::string line = Told("show scaled into ", shown.WindowWidth(), "x", shown.WindowHeight());
        if (shown.WindowWidth() != drawable.width || shown.WindowHeight() != drawable.height)
            line += Told(" on a ", drawable.width, "x", drawable.height, " surface");
        told.push_back(line);
        swapped = true;
    }
    void BuildScalingBlit(const PixelRect& area) override {
        UseSurface();
        told.push_back(Told("build the scaling blit in ", Describe(area)));
    }
    // Does not take up the window's size first, so a swap right after a resize, with no draw into
    // the window in between, is logged as "swap a WxH surface".
    void SwapWindow() override {
        told.push_back(window.size.width == drawable.width && window.size.height == drawable.height
                           ? "swap"
                           : Told("swap a ", drawable.width, "x", drawable.height, " surface"));
        swapped = true;
    }
    // Leaves `swapped` alone, so showing regions never lets the surface catch up with a resized
    // window; only a blank, an off-screen showing or a swap can.
    void ShowWindowRegion(const PixelRect& area) override {
        std::string line = Told("show region ", Describe(area));
        if (window.size.width != drawable.width || window.size.height != drawable.height)
            line += Told(" of a ", drawable.width, "x", drawable.height, " surface");
        told.push_back(line);
    }
    void FinishDrawing() override { told.push_back("finish"); }
    void MarkShownFrame() override { told.push_back("mark"); }
    void WaitForShownFrame() override { told.push_back("wait"); }
    // The presenter learns from this alone whether recorded drawing can be drawn again. In the
    // tests below it decides whether the last picture can be read and whether the scaling blit is
    // built.
    bool CanDrawAgain(const FrameRecording&) const override { return textures_unchanged; }
    void ReadPicture(DrawTarget source, FramePicture&) override {
        told.push_back(Told("read ", Describe(source)));
    }
    // The window takes its new size only when the switch succeeds and `switch_resizes` is set;
    // otherwise only the line is recorded.
    bool SwitchPresentation(bool windowed) override {
        told.push_back(windowed ? "switch to a window" : "switch to full screen");
        if (switch_succeeds && switch_resizes) window.size = windowed ? kWindowed : kFullScreen;
        return switch_succeeds;
    }

private:
    // The first use after a swap adopts the window's size and clears the flag, so later uses keep
    // that size until the next swap.
    void UseSurface() {
        if (swapped) drawable = window.size;
        swapped = false;
    }
};

// ARGB, alpha in the top byte.
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;

// A 64 x 64 fan from (x, y) to (x + 64, y + 64). With one square at 0,0 and the next at 100,50,
// the squares reach 164,114, and the expected changed area is 0,0-165,115, one pixel further on
// each far side.
void AddSquare(FrameRecording& recording, float x, float y) {
    const QuadVertex square[4] = {{x, y + 64, 0, 1, kBlue, 0, 0},
                                  {x, y, 0, 1, kBlue, 0, 0},
                                  {x + 64, y, 0, 1, kBlue, 0, 0},
                                  {x + 64, y + 64, 0, 1, kBlue, 0, 0}};
    recording.AddFan(FanState{}, nullptr, square, 4);
}

using Step = std::function<void(Presenter&, FakeFrameDrawer&)>;

// A frame as the player draws it: cleared to `background`, a blue 64 x 64
// square at (x, y).
Step Frame(float x = 0, float y = 0, std::uint32_t background = kRed) {
    // Each call records a whole scene and presents it, so two calls with the same arguments give
    // equal recordings.
    return [=](Presenter& presenter, FakeFrameDrawer&) {
        presenter.BeginScene();
        presenter.Recording().AddClear(background);
        AddSquare(presenter.Recording(), x, y);
        presenter.EndScene();
        presenter.Present();
    };
}

// A frame during which a texture it drew with changes after the first square.
Step FrameWithATextureChange() {
    // FlushRecorded hands over what was recorded so far before the second square is added. The
    // rest is then drawn from item 2, the clear and the first square being items 0 and 1, and the
    // expected lines show both parts drawn off screen.
    return [](Presenter& presenter, FakeFrameDrawer&) {
        presenter.BeginScene();
        presenter.Recording().AddClear(kRed);
        AddSquare(presenter.Recording(), 0, 0);
        presenter.FlushRecorded();
        AddSquare(presenter.Recording(), 100, 50);
        presenter.EndScene();
        presenter.Present();
    };
}

// Present with no scene since the last one, so nothing new was recorded.
Step PresentWithoutAScene() {
    return [](Presenter& presenter, FakeFrameDrawer&) { presenter.Present(); };
}

Step LoseContents() {
    return [](Presenter& presenter, FakeFrameDrawer&) { presenter.ContentsLost(); };
}

// Changes the window's size alone; the surface follows only at its next use after a swap.
Step Resize(int width, int height) {
    return [=](Presenter&, FakeFrameDrawer& drawer) { drawer.window.size = SurfaceSize{width, height}; };
}

Step Hold(bool hold) {
    return [=](Presenter& presenter, FakeFrameDrawer&) { presenter.HoldPresentedFrames(hold); };
}

Step Tick() {
    return [](Presenter& presenter, FakeFrameDrawer&) { presenter.ShowHeldFrame(); };
}

Step Switch(bool windowed) {
    return [=](Presenter& presenter, FakeFrameDrawer&) { presenter.SwitchPresentation(windowed); };
}

Step SpareTime() {
    return [](Presenter& presenter, FakeFrameDrawer&) { presenter.UseSpareTime(); };
}

Step TexturesChange() {
    return [](Presenter&, FakeFrameDrawer& drawer) { drawer.textures_unchanged = false; };
}

// From now on each draw is stopped part way (a signal came while a long
// frame was drawn), or no more.
Step StopDrawing(bool stop) {
    return [=](Presenter&, FakeFrameDrawer& drawer) { drawer.stop_drawing = stop; };
}

// Clears what the drawer was told so far: the case checks what follows.
Step Then() {
    return [](Presenter&, FakeFrameDrawer& drawer) { drawer.told.clear(); };
}

// One scenario: the window it starts with, the steps played in order, and the lines the drawer
// must have been told after the last Then().
struct Case {
    const char* what;
    Window window;
    std::vector<Step> steps;
    std::vector<std::string> told;
};

// The surface starts at the window's size, so each case begins with no stale surface.
void Play(const Case& c, Presenter& presenter, FakeFrameDrawer& drawer) {
    drawer.window = c.window;
    drawer.drawable = c.window.size;
    for (const Step& step : c.steps) step(presenter, drawer);
}

// Each case on a presenter of its own: the drawer is told what it lists.
template <std::size_t kCount> void ExpectToldAsListed(const Case (&cases)[kCount]) {
    // A new drawer and a new 640 x 480 presenter for each case, so no state carries over from one
    // case to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeFrameDrawer drawer;
        Presenter presenter(drawer, 640, 480);
        Play(c, presenter, drawer);
        EXPECT_EQ(drawer.told, c.told);
    }
}

const Window kSwapping{};
const Window kShowingRegions{.shows_regions = true};
// Smaller than the 640 x 480 picture, so frames are drawn off screen and shown scaled.
const Window kScaled{.size = {320, 240}};

TEST(PresenterTest, DrawsAndShowsAFrameWholeOnlyWhereItCannotDoLess) {
    // The four lines of a frame drawn whole into the window: wait for the shown frame, draw, swap,
    // mark this one as shown.
    const std::vector<std::string> drawn_whole_into_the_window = {"wait", "draw window whole", "swap",
                                                                  "mark"};
    // Changing the red background to blue changes every pixel, so even a window that shows regions
    // gets the whole picture, shown as the region 0,0-640,480.
    const Case cases[] = {
        {"the first frame, unscaled", kSwapping, {Frame()}, drawn_whole_into_the_window},
        {"an unchanged frame", kSwapping, {Frame(), Then(), Frame()}, {}},
        {"a changed frame on a window that keeps nothing",
         kSwapping,
         {Frame(), Then(), Frame(100, 50)},
         drawn_whole_into_the_window},
        {"a small change where the window shows regions",
         kShowingRegions,
         {Frame(), Then(), Frame(100, 50)},
         {"wait", "draw window 0,0-165,115", "show region 0,0-165,115", "mark"}},
        {"a small change where the window keeps its back buffer",
         Window{.keeps_back_buffer = true},
         {Frame(), Then(), Frame(100, 50)},
         {"wait", "draw window 0,0-165,115", "swap", "mark"}},
        {"a change over half the picture",
         kShowingRegions,
         {Frame(), Then(), Frame(0, 0, kBlue)},
         {"wait", "draw window whole", "show region 0,0-640,480", "mark"}},
        {"a scaled window",
         kScaled,
         {Frame()},
         {"wait", "draw offscreen whole", "show scaled into 320x240", "mark"}},
        {"a small change in a scaled window",
         kScaled,
         {Frame(), Then(), Frame(100, 50)},
         {"wait", "draw offscreen 0,0-165,115", "show scaled into 320x240", "mark"}},
        {"a window without 8 bits a channel",
         Window{.full_colour = false},
         {Frame()},
         {"wait", "draw offscreen whole", "show scaled into 640x480", "mark"}},
        {"a texture changing during the scene",
         kSwapping,
         {FrameWithATextureChange()},
         {"wait", "draw offscreen whole", "draw offscreen from 2 whole", "show scaled into 640x480", "mark"}},
    };
    ExpectToldAsListed(cases);
}

// A frame whose drawing was stopped part way is neither shown nor held, the
// rest of it is not drawn, and the next frame is drawn and shown whole even
// where it equals the stopped one.
TEST(PresenterTest, AFrameStoppedWhileDrawnIsNeverShownAndTheNextIsDrawnWhole) {
    // Each stopped draw is logged with no showing and no mark after it. The last two cases stop a
    // frame equal to the next one, and that next frame is expected drawn whole, neither skipped as
    // unchanged nor narrowed to a changed area.
    const Case cases[] = {
        {"the first frame", kSwapping, {StopDrawing(true), Frame()}, {"wait", "draw window whole (stopped)"}},
        {"a held frame, at the tick",
         kSwapping,
         {Hold(true), StopDrawing(true), Frame(), Tick()},
         {"wait", "draw window whole (stopped)"}},
        {"a frame with a texture change",
         kSwapping,
         {StopDrawing(true), FrameWithATextureChange()},
         {"wait", "draw offscreen whole (stopped)"}},
        {"the same frame again, where the window shows regions",
         kShowingRegions,
         {Frame(), StopDrawing(true), Frame(100, 50), StopDrawing(false), Then(), Frame(100, 50)},
         {"wait", "draw window whole", "show region 0,0-640,480", "mark"}},
        {"the same frame again, in a scaled window",
         kScaled,
         {Frame(), StopDrawing(true), Frame(100, 50), StopDrawing(false), Then(), Frame(100, 50)},
         {"wait", "draw offscreen whole", "show scaled into 320x240", "mark"}},
    };
    ExpectToldAsListed(cases);
}

// After lost contents, a resize or a switch that succeeded, the next frame is drawn whole even if
// it equals the last one; an unchanged frame after that tells nothing.
TEST(PresenterTest, OwesAWholePictureWhenTheWindowLostItOrChangedSizeOrPresentation) {
    const std::vector<std::string> whole_into_the_window = {"wait", "draw window whole", "swap", "mark"};
    const std::vector<std::string> whole_off_screen_at_800 = {"wait", "draw offscreen whole",
                                                              "show scaled into 800x600", "mark"};
    // A blank for the new size, then two whole frames drawn off screen and shown scaled into 800 x
    // 600; the third unchanged frame tells nothing.
    std::vector<std::string> twice_at_800 = {"blank"};
    twice_at_800.insert(twice_at_800.end(), whole_off_screen_at_800.begin(), whole_off_screen_at_800.end());
    twice_at_800.insert(twice_at_800.end(), whole_off_screen_at_800.begin(), whole_off_screen_at_800.end());
    const Case cases[] = {
        {"contents lost",
         kSwapping,
         {Frame(), LoseContents(), Then(), Frame(), Frame()},
         whole_into_the_window},
        {"contents lost where only changed areas are drawn",
         kShowingRegions,
         {Frame(), LoseContents(), Then(), Frame(100, 50)},
         {"wait", "draw window whole", "show region 0,0-640,480", "mark"}},
        {"resized: twice at the new size, off screen, then nothing",
         kSwapping,
         {Frame(), Resize(800, 600), Then(), Frame(), Frame(), Frame()},
         twice_at_800},
        {"contents lost without a scene: the off-screen picture shown again",
         kScaled,
         {Frame(), LoseContents(), Then(), PresentWithoutAScene(), PresentWithoutAScene()},
         {"show scaled into 320x240", "mark"}},
        {"contents lost without a scene: a picture drawn into the window waits for the next scene",
         kSwapping,
         {Frame(), LoseContents(), Then(), PresentWithoutAScene(), Frame()},
         whole_into_the_window},
        {"presentation switched",
         kSwapping,
         {Frame(), Then(), Switch(false), Frame(), Frame()},
         {"switch to full screen", "wait", "draw window whole", "swap", "mark"}},
        {"a failed presentation switch owes nothing",
         kSwapping,
         {Frame(), Then(),
          [](Presenter& presenter, FakeFrameDrawer& drawer) {
              // The switch is made to fail; SwitchPresentation must report it, and the following
              // unchanged frame must draw nothing.
              drawer.switch_succeeds = false;
              EXPECT_FALSE(presenter.SwitchPresentation(true));
          },
          Frame()},
         {"switch to a window"}},
    };
    ExpectToldAsListed(cases);
}

TEST(PresenterTest, AHeldFrameIsShownAtTheTickOrBeforeTheNextOneIsDrawn) {
    // A held frame is finished but not put on screen when drawn; a tick, the next frame, a release
    // or a switch shows it, and a second tick shows nothing more.
    const Case cases[] = {
        {"shown at the tick, once",
         kShowingRegions,
         {Hold(true), Frame(), Tick(), Tick()},
         {"wait", "draw window whole", "finish", "show region 0,0-640,480", "mark"}},
        {"shown before the next frame is drawn",
         kShowingRegions,
         {Hold(true), Frame(), Frame(100, 50)},
         {"wait", "draw window whole", "finish", "show region 0,0-640,480", "mark", "wait",
          "draw window 0,0-165,115", "finish"}},
        {"an unchanged frame holds nothing",
         kSwapping,
         {Hold(true), Frame(), Tick(), Then(), Frame(), Tick()},
         {}},
        {"shown on release",
         kSwapping,
         {Hold(true), Frame(), Hold(false), Frame(8, 8)},
         {"wait", "draw window whole", "finish", "swap", "mark", "wait", "draw window whole", "swap",
          "mark"}},
        {"shown before the presentation switches",
         kSwapping,
         {Hold(true), Frame(), Switch(false)},
         {"wait", "draw window whole", "finish", "swap", "mark", "switch to full screen"}},
    };
    ExpectToldAsListed(cases);
}

// Leaves `switch_resizes` set on the drawer, so every later switch in the case resizes the window
// too.
Step SwitchResizing(bool windowed) {
    return [=](Presenter& presenter, FakeFrameDrawer& drawer) {
        drawer.switch_resizes = true;
        presenter.SwitchPresentation(windowed);
    };
}

Step ResizeWindowOnly(SurfaceSize size) {
    return [=](Presenter&, FakeFrameDrawer& drawer) { drawer.window.size = size; };
}

// A switch of presentation changes the window's size while the surface drawn
// into keeps the old one until it is drawn into after a swap: no frame is
// shown into a surface of another size than the one it was drawn for. A
// window that shows regions is never swapped otherwise.
TEST(PresenterTest, AfterASizeChangingSwitchFramesAreShownOnlyAtTheSizeTheyWereDrawnFor) {
    // After a size-changing switch the window is blanked, and frames are drawn off screen and
    // shown scaled at the new size. The expected lists hold no swap or region line, and the
    // showing line carries no suffix for a surface of another size.
    const std::vector<std::string> at_full_screen = {"wait", "draw offscreen whole",
                                                     "show scaled into 1280x960", "mark"};
    const std::vector<std::string> back_in_the_window = {"wait", "draw offscreen whole",
                                                         "show scaled into 640x480", "mark"};
    // Joins the lists in the order given.
    const auto joined = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const std::vector<std::string> blank = {"blank"};
    const std::vector<Step> there_and_back = {Frame(), Then(),  SwitchResizing(false), Frame(),
                                              Frame(), Frame(), SwitchResizing(true),  Frame(),
                                              Frame(), Frame()};
    // Each switch gives a blank and two frames at the new size; the third frame after it is
    // unchanged and tells nothing.
    const std::vector<std::string> shown_there_and_back = joined({{"switch to full screen"},
                                                                  blank,
                                                                  at_full_screen,
                                                                  at_full_screen,
                                                                  {"switch to a window"},
                                                                  blank,
                                                                  back_in_the_window,
                                                                  back_in_the_window});
    // With frames held, each new frame is shown only at its tick. A held frame whose window
    // changed size before its tick is replaced by a blank, and the next frame is drawn off screen
    // at the new size.
    const Case cases[] = {
        {"to full screen and back, a frame after each switch", kSwapping, there_and_back,
         shown_there_and_back},
        {"to full screen and back from a window that shows regions", kShowingRegions, there_and_back,
         shown_there_and_back},
        {"to full screen and back with frames held for the tick",
         kShowingRegions,
         {Hold(true), Frame(), Tick(), Then(), SwitchResizing(false), Frame(), Tick(), SwitchResizing(true),
          Frame(), Tick()},
         joined({{"switch to full screen"},
                 blank,
                 {"wait", "draw offscreen whole", "finish", "show scaled into 1280x960", "mark"},
                 {"switch to a window"},
                 blank,
                 {"wait", "draw offscreen whole", "finish", "show scaled into 640x480", "mark"}})},
        {"a still picture drawn off screen, shown again at full screen without a scene",
         kScaled,
         {Frame(), Then(), SwitchResizing(false), PresentWithoutAScene()},
         joined({{"switch to full screen"}, blank, {"show scaled into 1280x960", "mark"}})},
        {"a held frame whose window is resized before the tick is not shown",
         kSwapping,
         {Hold(true), Frame(), ResizeWindowOnly(kFullScreen), Tick(), Frame(), Tick()},
         joined({{"wait", "draw window whole", "finish"},
                 blank,
                 {"wait", "draw offscreen whole", "finish", "show scaled into 1280x960", "mark"}})},
    };
    ExpectToldAsListed(cases);
}

TEST(PresenterTest, TheLastPictureIsReadWhereItIsStillHeldOrDrawnAgainOffScreen) {
    const std::vector<Step> one_frame = {Frame(), Then()};
    // Besides the lines told, each case sets whether textures stayed unchanged and whether the
    // read must succeed.
    const struct {
        const char* what;
        Window window;
        std::vector<Step> steps;
        bool textures_unchanged;
        bool read;
        std::vector<std::string> told;
    } cases[] = {
        {"drawn into a window that keeps nothing",
         kSwapping,
         one_frame,
         true,
         true,
         {"draw offscreen whole", "read offscreen"}},
        {"drawn into a window that shows regions", kShowingRegions, one_frame, true, true, {"read window"}},
        {"drawn off screen", kScaled, one_frame, true, true, {"read offscreen"}},
        {"drawn into the window with a texture changed since", kSwapping, one_frame, false, false, {}},
        // The window was shown black at its new size: its back buffer holds
        // the picture no more.
        {"drawn into a window that shows regions, then switched to full screen",
         kShowingRegions,
         {Frame(), SwitchResizing(false), PresentWithoutAScene(), Then()},
         true,
         true,
         {"draw offscreen whole", "read offscreen"}},
        // Part of a picture is not read as the picture.
        {"drawn into a window that keeps nothing, drawn again but stopped",
         kSwapping,
         {Frame(), Then(), StopDrawing(true)},
         true,
         false,
         {"draw offscreen whole (stopped)"}},
    };
    // The read needs no drawing where the window or the off-screen target still holds the last
    // picture. It draws the picture again off screen where the swap took it, and it fails with a
    // reason where drawing again is not possible or is stopped.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeFrameDrawer drawer;
        drawer.textures_unchanged = c.textures_unchanged;
        Presenter presenter(drawer, 640, 480);
        FramePicture picture;
        std::string why;
        // Before anything is presented the read fails but leaves `why` empty.
        EXPECT_FALSE(presenter.ReadPresentedFrame(picture, &why)) << "nothing presented yet";
        EXPECT_EQ(why, "") << "nothing presented needs no reason";
        Play(Case{c.what, c.window, c.steps, {}}, presenter, drawer);
        // The reason goes back to the caller, who says it once.
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(presenter.ReadPresentedFrame(picture, &why), c.read);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        // The expected reason is chosen from the case's name: a name containing "stopped" expects
        // the stop reason, so renaming a case can change what it checks.
        const bool stopped = std::string(c.what).find("stopped") != std::string::npos;
        EXPECT_EQ(why, c.read    ? ""
                       : stopped ? "the last picture was not drawn again: the run was asked to stop"
                                 : "the last picture can no longer be read: a texture it showed has changed");
        EXPECT_EQ(drawer.told, c.told);
    }
}

TEST(PresenterTest, SpareTimeAfterTheFirstShownFrameBuildsTheScalingBlitOnceAndKeepsTheWindowsPicture) {
    // The blit is built in the 2 x 2 area 0,478-2,480 at the picture's bottom-left corner. Where
    // the window must go on showing the last picture, that corner is then drawn into it again.
    const std::string blit = "build the scaling blit in 0,478-2,480";
    const std::string corner_drawn_again = "draw window 0,478-2,480";
    // Spare time does work only after a frame was shown and only if its recording can be drawn
    // again; a second call tells nothing, so the blit is built once.
    const Case cases[] = {
        {"before any frame was shown: nothing",
         kShowingRegions,
         {Hold(true), Frame(), Then(), SpareTime()},
         {}},
        {"a held frame in the window: its corner drawn again, given to the renderer",
         kShowingRegions,
         {Hold(true), Frame(), Tick(), Frame(100, 50), Then(), SpareTime(), SpareTime(), Tick()},
         {blit, corner_drawn_again, "finish", "show region 0,0-165,115", "mark"}},
        {"a held frame in a window that keeps nothing across a swap",
         kSwapping,
         {Hold(true), Frame(), Tick(), Frame(100, 50), Then(), SpareTime()},
         {blit, corner_drawn_again, "finish"}},
        {"an unchanged frame: the window keeps the last one shown",
         Window{.keeps_back_buffer = true},
         {Hold(true), Frame(), Tick(), Frame(), Then(), SpareTime(), Tick(), Frame(100, 50)},
         {blit, corner_drawn_again, "finish", "wait", "draw window 0,0-165,115", "finish"}},
        {"frames shown at once where the window shows regions",
         kShowingRegions,
         {Frame(), Then(), SpareTime()},
         {blit, corner_drawn_again, "finish"}},
        {"the last frame gone with the swap: nothing to draw again",
         kSwapping,
         {Hold(true), Frame(), Tick(), Frame(), Then(), SpareTime()},
         {blit, "finish"}},
        {"a held frame off screen: its showing covers the window",
         kScaled,
         {Hold(true), Frame(), Tick(), Frame(100, 50), Then(), SpareTime()},
         {blit, "finish"}},
        {"a frame that cannot be drawn again: the blit waits for another time",
         kShowingRegions,
         {Hold(true), Frame(), Tick(), Frame(100, 50), TexturesChange(), Then(), SpareTime()},
         {}},
    };
    ExpectToldAsListed(cases);
}

}  // namespace
}  // namespace Fennisk
