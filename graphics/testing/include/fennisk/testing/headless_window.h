#pragma once

// A hidden 640 x 480 OpenGL-capable window on SDL's video driver (the
// offscreen driver in test runs), for tests that draw for real.

#include <cstdint>
#include <memory>

namespace Fennisk::Testing {

// One pixel of what the window of the current OpenGL context shows (not the
// picture read back for screenshots), top row first, the window 480 pixels
// high.
std::uint32_t WindowPixel(int x, int y);
// The window of the current context loses what it showed, as when it is
// minimised and restored: all of it becomes one colour.
void FillWindow(std::uint32_t argb);

class HeadlessWindow {
public:
    // opengl false: a window on which no OpenGL context can be made.
    explicit HeadlessWindow(bool opengl = true);

    void* Get() const { return window_.get(); }  // the SDL window, opaque
    void ClientSize(int& width, int& height) const;
    bool IsFullscreen() const;

private:
    // Destroys the window the way the SDL handles do; defined where SDL is seen.
    struct Destroy {
        void operator()(void* window) const;
    };
    std::unique_ptr<void, Destroy> window_;
};

}  // namespace Fennisk::Testing
