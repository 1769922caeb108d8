#pragma once

#include <fennisk/fennisk_export.h>

namespace Fennisk {

struct PicturePoint {
    int x;
    int y;
};

// Where the picture (the back buffer, 640 x 480) is shown inside a window
// of another size, and how a point moves between the two. The presenter
// scales the picture by the largest factor that fits, keeps its aspect and
// centres it, with black bars around it; pointer positions and cursor warps
// go through the same rectangle, so scripts always see picture coordinates.
class FENNISK_API PictureTransform {
public:
    PictureTransform(int window_width, int window_height, int picture_width, int picture_height);

    // The picture's rectangle in window pixels.
    int ShownX() const { return shown_x_; }
    int ShownY() const { return shown_y_; }
    int ShownWidth() const { return shown_width_; }
    int ShownHeight() const { return shown_height_; }
    int WindowWidth() const { return window_width_; }
    int WindowHeight() const { return window_height_; }
    // True when the picture fills the window at its own size.
    bool IsIdentity() const;

    // The picture pixel under the centre of a window pixel. A point inside
    // the window but on a black bar lands on the nearest picture edge; a point
    // outside the window (a captured drag) is mapped on by the same scale,
    // unclamped.
    PicturePoint ToPicture(PicturePoint window_point) const;
    // The window point at the centre of a picture pixel: the way back, so that
    // ToPicture(ToWindow(p)) == p whenever the picture is not shrunk.
    PicturePoint ToWindow(PicturePoint picture_point) const;

private:
    int window_width_;
    int window_height_;
    int picture_width_;
    int picture_height_;
    int shown_x_ = 0;
    int shown_y_ = 0;
    int shown_width_;
    int shown_height_;
};

// How the picture is shown in `window` (the host's window, opaque) now.
// The size is the one the window system really gave the window: without a
// window manager a full-screen request leaves the window as it was, while
// SDL already reports the desktop's size.
FENNISK_API PictureTransform ShownPicture(void* window, int picture_width, int picture_height);

}  // namespace Fennisk
