/*
 * Remembers the size of the last whole frame shown, so a change of size owes two whole frames.
 */
#include "src/resize_redraw.h"

namespace Fennisk {

bool ResizeRedraw::Owed(int width, int height) const {
    if (sizes_ == Sizes::NoneShown) return false;
    return width != width_ || height != height_ || sizes_ == Sizes::JustChanged;
}

void ResizeRedraw::WholeFrameShownAt(int width, int height) {
    const bool same = width == width_ && height == height_;
    // 800x600 and then 1024x768 gives JustChanged; 1024x768 once more gives Settled.
    sizes_ = sizes_ == Sizes::NoneShown || same ? Sizes::Settled : Sizes::JustChanged;
    width_ = width;
    height_ = height;
}

}  // namespace Fennisk
