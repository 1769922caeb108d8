#pragma once

// A RenderDevice that takes every draw and does nothing with it, for
// benchmarks that measure only the work of the code that draws (tracks,
// queries, quad building) and not a device's.

#include <cstdint>
#include <memory>

#include <fennisk/render_device.h>

namespace Fennisk::Testing {

// Keeps only its size; the pixels handed to it are dropped.
class IdleTexture : public DeviceTexture {
public:
    IdleTexture(int width, int height) : width_(width), height_(height) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Upload(const std::uint32_t*, int) override {}

private:
    int width_;
    int height_;
};

// Every draw is accepted and discarded. A little of what each draw is given
// is kept, so that an optimiser that sees through the calls still has to
// build it. CreateTexture is left open to derived devices whose textures
// must do some work of their own.
class IdleRenderDevice : public RenderDevice {
public:
    void InitState() override {}
    std::unique_ptr<DeviceTexture> CreateTexture(int width, int height, TextureFormat format) override;
    void SetTexture(const DeviceTexture* texture) override;
    void SetVertexFormat(std::uint32_t format) override;
    void SetBlend(BlendFactor, BlendFactor) override {}
    void DrawTriangleFan(const QuadVertex* vertices, int count) override;
    void DrawTriangleFan(const FlatVertex* vertices, int count) override;
    bool BeginScene() override { return true; }
    void Clear(std::uint32_t) override {}
    void BeginSprite() override {}
    void EndSprite() override {}
    void EndScene() override {}
    void Present() override {}
    bool Reset(bool) override { return true; }
    bool ReadPresentedFrame(FramePicture&, std::string*) override { return false; }

private:
    const DeviceTexture* volatile texture_ = nullptr;
    volatile std::uint32_t vertex_format_ = 0;
    volatile float last_x_ = 0.0f;
};

}  // namespace Fennisk::Testing
