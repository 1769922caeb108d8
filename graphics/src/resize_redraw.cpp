#include "src/resize_redraw.h"

namespace Fennisk {

bool ResizeRedraw::Owed(int width, int height) const {
    return shown_any_ && (width != width_ || height != height_ || !settled_);
}

void ResizeRedraw::Shown(int width, int height) {
    settled_ = !shown_any_ || (width == width_ && height == height_);
    shown_any_ = true;
    width_ = width;
    height_ = height;
}

}  // namespace Fennisk
