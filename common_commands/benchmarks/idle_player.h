#pragma once

// The player as the plug-in sees it while a benchmark runs: a 640 x 480
// screen, a mouse the benchmark places, and a device that takes every draw
// and does nothing with it, so that the figures measure only the plug-in's
// own work (tracks, queries, quad building).

#include <cstdint>
#include <memory>

#include <benchmark/benchmark.h>
#include <fennisk/render_device.h>
#include <fennisk/testing/fake_host.h>

#include "plugin/entry_points.h"

namespace pirrelt_benchmark {

// Keeps only its size; the pixels handed to it are dropped.
class IdleTexture : public Fennisk::DeviceTexture {
public:
    IdleTexture(int width, int height) : width_(width), height_(height) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Upload(const std::uint32_t*, int) override {}

private:
    int width_;
    int height_;
};

// Every draw is accepted and discarded. The vertices and textures passed in
// are kept alive for the optimiser so that building them is not skipped.
// CreateTexture is left open to derived devices whose textures must do some
// work of their own.
class IdleDevice : public Fennisk::RenderDevice {
public:
    void InitState() override {}
    std::unique_ptr<Fennisk::DeviceTexture> CreateTexture(int width, int height,
                                                          Fennisk::TextureFormat) override {
        return std::make_unique<IdleTexture>(width, height);
    }
    void SetTexture(const Fennisk::DeviceTexture* texture) override { benchmark::DoNotOptimize(texture); }
    void SetVertexFormat(std::uint32_t format) override { benchmark::DoNotOptimize(format); }
    void SetBlend(Fennisk::BlendFactor, Fennisk::BlendFactor) override {}
    void DrawTriangleFan(const Fennisk::QuadVertex* vertices, int count) override {
        benchmark::DoNotOptimize(vertices[count - 1].x);
    }
    void DrawTriangleFan(const Fennisk::FlatVertex* vertices, int count) override {
        benchmark::DoNotOptimize(vertices[count - 1].x);
    }
    bool BeginScene() override { return true; }
    void Clear(std::uint32_t) override {}
    void BeginSprite() override {}
    void EndSprite() override {}
    void EndScene() override {}
    void Present() override {}
    void RedrawNextFrame() override {}
    bool Reset(bool) override { return true; }
    bool ReadPresentedFrame(Fennisk::FramePicture&) override { return false; }
};

inline IdleDevice g_IdleDevice;
// The player's answers; a benchmark puts the cursor (mouse) where it wants
// before it measures.
inline Fennisk::Testing::FakeHost g_Host;

// Hands the plug-in the player, drawing on `device`.
inline void InstallIdlePlayer(Fennisk::RenderDevice& device = g_IdleDevice) {
    g_Host.render_device = &device;
    SetPluginRequest(g_Host.RequestFunction());
}

}  // namespace pirrelt_benchmark
