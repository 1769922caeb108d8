#pragma once

// A surface for the OpenGL device on a hidden test window's real context,
// which records what the device asks of the window and answers with the
// size and window events a test chooses.

#include <functional>
#include <vector>

#include "platform/gl/gl_surface.h"

namespace Fennisk::Testing {

struct FakeSurfaceLog {
    int swaps = 0;
    std::vector<bool> switches;  // the `windowed` of each SwitchPresentation
};

class FakeGlSurface final : public GlSurface {
public:
    // `window`: an OpenGL-capable SDL window (opaque) that outlives the
    // surface; `log` is written as the device uses the surface.
    FakeGlSurface(void* window, FakeSurfaceLog& log);
    ~FakeGlSurface() override;
    FakeGlSurface(const FakeGlSurface&) = delete;
    FakeGlSurface& operator=(const FakeGlSurface&) = delete;

    bool HasContext() const { return context_ != nullptr; }
    // What DrawableSize answers from now on.
    void ReportSize(SurfaceSize size) { size_ = size; }
    // The window system asks for the contents again.
    void LoseContents() const {
        if (lost_) lost_();
    }

    void MakeCurrent() override;
    void Swap() override;
    SurfaceSize DrawableSize() const override { return size_; }
    void* ProcAddress(const char* name) const override;
    bool KeepsFullColour() const override { return true; }
    bool SwitchPresentation(bool windowed, int width, int height) override;
    void WatchContentsLost(std::function<void()> lost) override { lost_ = std::move(lost); }

private:
    void* window_;
    void* context_ = nullptr;
    FakeSurfaceLog& log_;
    SurfaceSize size_{640, 480};
    std::function<void()> lost_;
};

}  // namespace Fennisk::Testing
