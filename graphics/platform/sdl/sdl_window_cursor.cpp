#include <fennisk/window_cursor.h>

#include <SDL.h>

#include <algorithm>
#include <deque>

#include <fennisk/picture_transform.h>
#include <fennisk/set_request.h>
#include <quenmoor_host/request_answers.h>
#include <sdl_handles/sdl_handles.h>

namespace Fennisk {

namespace {

int PositiveSideOr(const int* side, int fallback) { return side != nullptr && *side > 0 ? *side : fallback; }

struct CursorMove {
    Uint32 window_id;
    int x;
    int y;
};

// Moves asked for whose motion events may not have been taken yet. A glide
// asks for one a frame and the events are read every frame, so a few suffice;
// the oldest go first.
constexpr std::size_t kKeptCursorMoves = 8;

std::deque<CursorMove>& PendingCursorMoves() {
    static std::deque<CursorMove> moves;
    return moves;
}

}  // namespace

void MoveCursorInWindow(void* window, int x, int y) {
    if (window == nullptr) return;
    auto* sdl_window = SdlHandles::AsSdlWindow(window);
    // The target is a picture point; in full screen or a resized window the
    // picture is scaled, so the pointer goes where that point is shown.
    int window_width = 0;
    int window_height = 0;
    SDL_GetWindowSize(sdl_window, &window_width, &window_height);
    const PictureTransform shown =
        ShownPicture(window, PositiveSideOr(AskHost<REQUEST_WIDTH>(InstalledRequest()), window_width),
                     PositiveSideOr(AskHost<REQUEST_HEIGHT>(InstalledRequest()), window_height));
    const PicturePoint target = shown.ToWindow({x, y});
    auto& pending = PendingCursorMoves();
    if (pending.size() == kKeptCursorMoves) pending.pop_front();
    pending.push_back(CursorMove{SDL_GetWindowID(sdl_window), target.x, target.y});
    SDL_WarpMouseInWindow(sdl_window, target.x, target.y);
}

bool TakeCursorMove(void* window, int x, int y) {
    if (window == nullptr) return false;
    const Uint32 id = SDL_GetWindowID(SdlHandles::AsSdlWindow(window));
    auto& pending = PendingCursorMoves();
    const auto found = std::find_if(pending.begin(), pending.end(), [&](const CursorMove& move) {
        return move.window_id == id && move.x == x && move.y == y;
    });
    if (found == pending.end()) return false;
    // Its motion event came; any older move's event was merged away or lost.
    pending.erase(pending.begin(), found + 1);
    return true;
}

}  // namespace Fennisk
