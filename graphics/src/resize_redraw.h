#pragma once

// Whether the picture must be drawn whole and shown again because the
// window's size changed. The picture is scaled into the window, so a frame
// equal to the last one is still wrong at the new size. The frame after the
// first at a new size is drawn whole too: the size a window reports may lag
// behind the one its drawing surface took (a window manager still carrying a
// resize out), and a frame drawn for the wrong one is mended at once. Kept
// apart from the device so the decision can be checked without OpenGL.

namespace Fennisk {

class ResizeRedraw {
public:
    // Whether the next frame must be drawn whole and shown, the window being
    // width x height pixels now: it differs from the size the last whole
    // frame was shown at, or that frame was the first shown at a new size.
    bool Owed(int width, int height) const;
    // A whole frame was shown at width x height.
    void WholeFrameShownAt(int width, int height);

private:
    enum class Sizes {
        NoneShown,
        Settled,     // the last whole frame was shown at the size of the one before
        JustChanged  // it was the first shown at a new size
    };

    Sizes sizes_ = Sizes::NoneShown;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace Fennisk
