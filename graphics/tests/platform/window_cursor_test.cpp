#include <fennisk/window_cursor.h>

#include <gtest/gtest.h>

#include <SDL.h>

#include <fennisk/testing/headless_window.h>
#include <sdl_handles/sdl_handles.h>

#include <fennisk/testing/installed_fake_host.h>

namespace Fennisk {
namespace {

// Where the pointer lands (in window pixels) when a picture point is aimed
// at in a window of the given size.
SDL_Point WarpTarget(int window_width, int window_height, int x, int y) {
    Testing::HeadlessWindow window;
    Testing::InstalledFakeHost host;
    host.window = window.Get();
    auto* sdl_window = SdlHandles::AsSdlWindow(window.Get());
    SDL_SetWindowSize(sdl_window, window_width, window_height);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    MoveCursorInWindow(window.Get(), x, y);
    SDL_Point landed{-1, -1};
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_MOUSEMOTION) landed = SDL_Point{event.motion.x, event.motion.y};
    }
    return landed;
}

TEST(ClientCursorTest, AWarpAimsAtWherePicturePointIsShown) {
    const struct {
        int window_width, window_height, x, y, expected_x, expected_y;
    } cases[] = {
        {640, 480, 100, 200, 100, 200},   // the picture's own size
        {1280, 960, 320, 240, 641, 481},  // scaled twice: the centre of the doubled pixel
        {1280, 1024, 0, 0, 1, 33},        // below the top bar
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "window " << c.window_width << "x" << c.window_height);
        const SDL_Point landed = WarpTarget(c.window_width, c.window_height, c.x, c.y);
        EXPECT_EQ(landed.x, c.expected_x);
        EXPECT_EQ(landed.y, c.expected_y);
    }
}

}  // namespace
}  // namespace Fennisk
