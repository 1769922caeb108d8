#pragma once

// A surface for the OpenGL device on a hidden test window's real context,
// which records what the device asks of the window and answers with the
// size and window events a test chooses. The entry points it hands out for
// drawing, marking and waiting record their calls too, in the log of the
// surface made last.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/gl_surface.h"

namespace Fennisk::Testing {

struct ShownRegion {
    int x, y, width, height;
    bool operator==(const ShownRegion&) const = default;
};

struct FakeSurfaceLog {
    int swaps = 0;
    std::vector<bool> switches;  // the `windowed` of each SwitchPresentation
    std::vector<ShownRegion> regions;
    // The order in which the device drew, showed and waited, one letter for
    // each: 'D' a clear or draw call, 'S' a picture shown (swap or region),
    // 'M' a mark set behind the commands given so far, 'W' and a digit a
    // wait that returned once the renderer had finished everything up to
    // that mark (1 the first set since the surface was made), 'w' any other
    // wait.
    std::string renderer_calls;
    // For each draw call ('D' but clears), whether blending was on.
    std::vector<bool> draws_blended;
};

// What the surface says of its back buffer. The test window's own buffer
// does keep its contents, so each answer is true to what the device sees.
struct FakePresentation {
    bool keeps_back_buffer = false;
    bool shows_regions = false;
};

class FakeGlSurface final : public GlSurface {
public:
    // `window`: an OpenGL-capable SDL window (opaque) that outlives the
    // surface; `log` is written as the device uses the surface.
    FakeGlSurface(void* window, FakeSurfaceLog& log, FakePresentation presentation = {});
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
    bool KeepsBackBufferAcrossSwap() const override { return presentation_.keeps_back_buffer; }
    bool CanShowRegion() const override { return presentation_.shows_regions; }
    void ShowRegion(int x, int y, int width, int height) override;
    SurfaceSize DrawableSize() const override { return size_; }
    void* ProcAddress(const char* name) const override;
    bool KeepsFullColour() const override { return true; }
    bool SwitchPresentation(bool windowed, int width, int height) override;
    void WatchContentsLost(std::function<void()> lost) override { lost_ = std::move(lost); }

private:
    // Deletes the context the way the SDL handles do; defined where SDL is seen.
    struct DeleteContext {
        void operator()(void* context) const;
    };
    void* window_;
    std::unique_ptr<void, DeleteContext> context_;
    FakeSurfaceLog& log_;
    FakePresentation presentation_;
    SurfaceSize size_{640, 480};
    std::function<void()> lost_;
};

}  // namespace Fennisk::Testing
