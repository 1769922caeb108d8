// The window's size as the picture transform sees it is remembered between
// frames, and must follow every change of the window at once.

#include <fennisk/center_window.h>
#include <fennisk/picture_transform.h>

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>

#include "platform/sdl/sdl_window.h"
#include <fennisk/testing/headless_window.h>
#include <sdl_handles/sdl_handles.h>

namespace Fennisk {
namespace {

// SDL's own idea of the window's size; headless there is no X server to ask.
SurfaceSize SdlSize(SDL_Window* window) {
    // Zeroed first so the result is defined even if SDL leaves the sides untouched.
    SurfaceSize size{0, 0};
    SDL_GL_GetDrawableSize(window, &size.width, &size.height);
    return size;
}

// Each step changes the window, then ShownPicture is asked about a 640 x 480 picture and must
// report SDL's drawable size at that moment. The two steps that change nothing check that asking
// twice gives the same size. The later ones check that a remembered size is not reused after a
// resize, a presentation switch or a centring.
TEST(WindowPixelSizeTest, ARememberedSizeFollowsResizesAndPresentationSwitchesAtOnce) {
    Testing::HeadlessWindow window;
    ASSERT_NE(window.Get(), nullptr);
    auto* sdl_window = SdlHandles::AsSdlWindow(window.Get());
    const struct {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"as created", [] {}},
        {"asked again", [] {}},
        {"resized", [&] { SDL_SetWindowSize(sdl_window, 1280, 960); }},
        {"full screen", [&] { ASSERT_TRUE(SetWindowFullscreen(window.Get(), true)); }},
        {"back to a window", [&] { ASSERT_TRUE(SetWindowFullscreen(window.Get(), false)); }},
        {"centred at the picture's size", [&] { CenterWindow(window.Get(), 640, 480); }},
        {"resized again", [&] { SDL_SetWindowSize(sdl_window, 320, 240); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const PictureTransform shown = ShownPicture(window.Get(), 640, 480);
        const SurfaceSize expected = SdlSize(sdl_window);
        EXPECT_EQ(shown.WindowWidth(), expected.width);
        EXPECT_EQ(shown.WindowHeight(), expected.height);
    }
    // A fixed number as well, so the loop cannot pass by comparing two stale sizes that happen to
    // agree.
    EXPECT_EQ(ShownPicture(window.Get(), 640, 480).WindowWidth(), 320);
}

TEST(WindowPixelSizeTest, EachWindowHasItsOwnSize) {
    Testing::HeadlessWindow first;
    Testing::HeadlessWindow second;
    ASSERT_NE(first.Get(), nullptr);
    ASSERT_NE(second.Get(), nullptr);
    // Only the second window is resized; the first must still report 640, so a size is remembered
    // for each window, not once for all.
    SDL_SetWindowSize(SdlHandles::AsSdlWindow(second.Get()), 320, 240);
    EXPECT_EQ(ShownPicture(first.Get(), 640, 480).WindowWidth(), 640);
    EXPECT_EQ(ShownPicture(second.Get(), 640, 480).WindowWidth(), 320);
}

}  // namespace
}  // namespace Fennisk
