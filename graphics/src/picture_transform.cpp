/*
 * Maps points between a window and a picture scaled uniformly to fit inside it and centred; the
 * constructor fixes the shown rectangle once, and ToPicture and ToWindow map each axis through it
 * separately, using pixel centres.
 */
#include <fennisk/picture_transform.h>

#include <algorithm>
#include <cstdint>

namespace Fennisk {

namespace {

// Division rounding towards minus infinity: points left of or above the
// picture must not fold onto its first pixel.
int FloorDivide(std::int64_t numerator, std::int64_t denominator) {
    std::int64_t quotient = numerator / denominator;
    // C++ division truncates, so -7 / 2 gives -3; a nonzero remainder with operands of opposite
    // sign steps it down to -4.
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) --quotient;
    return static_cast<int>(quotient);
}

// A window pixel stands for the picture point under its centre.
int ToPictureAxis(int window, int window_side, int shown_start, int shown_side, int picture_side) {
    const int picture =
        FloorDivide((2 * static_cast<std::int64_t>(window - shown_start) + 1) * picture_side, 2 * shown_side);
    // Points outside the window keep their unclamped value; inside it, points over the bars around
    // the picture are clamped to its edge pixels.
    if (window < 0 || window >= window_side) return picture;
    return std::clamp(picture, 0, picture_side - 1);
}

int ToWindowAxis(int picture, int shown_start, int shown_side, int picture_side) {
    // Example: a picture 200 high shown 500 high from y 50 sends pixel 0 to 50 + floor(1 * 500 /
    // 400) = 51.
    return shown_start +
           FloorDivide((2 * static_cast<std::int64_t>(picture) + 1) * shown_side, 2 * picture_side);
}

}  // namespace

PictureTransform::PictureTransform(int window_width, int window_height, int picture_width, int picture_height)
    : window_width_(window_width), window_height_(window_height), picture_width_(std::max(picture_width, 1)),
      picture_height_(std::max(picture_height, 1)), shown_width_(picture_width_),
      shown_height_(picture_height_) {
    // Without a window size the window takes the picture's size, so IsIdentity holds.
    if (window_width <= 0 || window_height <= 0) {
        // No window size known: nothing to scale into.
        window_width_ = picture_width_;
        window_height_ = picture_height_;
        return;
    }
    // Example: a window of 800 x 600 and a picture of 320 x 200 give scale min(2.5, 3) = 2.5, so
    // the picture is shown at 800 x 500 from y 50.
    const double scale = std::min(static_cast<double>(window_width) / picture_width_,
                                  static_cast<double>(window_height) / picture_height_);
    shown_width_ = std::max(static_cast<int>(picture_width_ * scale), 1);
    shown_height_ = std::max(static_cast<int>(picture_height_ * scale), 1);
    shown_x_ = (window_width - shown_width_) / 2;
    shown_y_ = (window_height - shown_height_) / 2;
}

bool PictureTransform::IsIdentity() const {
    return window_width_ == picture_width_ && window_height_ == picture_height_;
}

PicturePoint PictureTransform::ToPicture(PicturePoint window_point) const {
    return PicturePoint{
        ToPictureAxis(window_point.x, window_width_, shown_x_, shown_width_, picture_width_),
        ToPictureAxis(window_point.y, window_height_, shown_y_, shown_height_, picture_height_)};
}

PicturePoint PictureTransform::ToWindow(PicturePoint picture_point) const {
    return PicturePoint{ToWindowAxis(picture_point.x, shown_x_, shown_width_, picture_width_),
                        ToWindowAxis(picture_point.y, shown_y_, shown_height_, picture_height_)};
}

}  // namespace Fennisk
