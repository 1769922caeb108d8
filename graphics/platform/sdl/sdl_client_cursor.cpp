#include <fennisk/client_cursor.h>

#include <SDL.h>

#include <fennisk/picture_transform.h>
#include <fennisk/set_request.h>
#include <quenmoor_host/request_answers.h>

namespace Fennisk {

namespace {

int ScreenSide(const int* side, int fallback) { return side != nullptr && *side > 0 ? *side : fallback; }

}  // namespace

void MoveCursorInWindow(void* window, int x, int y) {
    if (window == nullptr) return;
    auto* sdl_window = static_cast<SDL_Window*>(window);
    // The target is a picture point; in full screen or a resized window the
    // picture is scaled, so the pointer goes where that point is shown.
    int window_width = 0;
    int window_height = 0;
    SDL_GetWindowSize(sdl_window, &window_width, &window_height);
    const PictureTransform shown =
        ShownPicture(window, ScreenSide(AskHost<REQUEST_WIDTH>(InstalledRequest()), window_width),
                     ScreenSide(AskHost<REQUEST_HEIGHT>(InstalledRequest()), window_height));
    const PicturePoint target = shown.ToWindow({x, y});
    SDL_WarpMouseInWindow(sdl_window, target.x, target.y);
}

}  // namespace Fennisk
