#pragma once

// A hidden 640 x 480 OpenGL-capable window on SDL's video driver (the
// offscreen driver in test runs), for tests that draw for real.

namespace Fennisk::Testing {

class HeadlessWindow {
public:
    // opengl false: a window on which no OpenGL context can be made.
    explicit HeadlessWindow(bool opengl = true);
    ~HeadlessWindow();
    HeadlessWindow(const HeadlessWindow&) = delete;
    HeadlessWindow& operator=(const HeadlessWindow&) = delete;

    void* Get() const { return window_; }  // the SDL window, opaque
    void ClientSize(int& width, int& height) const;
    bool IsFullscreen() const;

private:
    void* window_ = nullptr;
};

}  // namespace Fennisk::Testing
