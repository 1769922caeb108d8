#pragma once

// A RenderDevice that draws nothing and records every draw together with the
// state it was drawn under, for unit tests of code that draws.

#include <cstdint>
#include <vector>

#include <fennisk/render_device.h>

namespace Fennisk::Testing {

// A texture that keeps its pixels in memory, so tests can look at what was
// uploaded (image decoding, text surfaces) without a GPU.
class FakeTexture : public DeviceTexture {
public:
    FakeTexture(int width, int height, TextureFormat format);
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Upload(const std::uint32_t* argb, int pitch) override;

    TextureFormat Format() const { return format_; }
    std::uint32_t Pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const std::vector<std::uint32_t>& Pixels() const { return pixels_; }
    int UploadCount() const { return upload_count_; }

private:
    int width_;
    int height_;
    TextureFormat format_;
    std::vector<std::uint32_t> pixels_;
    int upload_count_ = 0;
};

struct RecordedDraw {
    const DeviceTexture* texture;  // bound at the draw, null when none
    std::uint32_t vertex_format;   // format in force at the draw
    BlendFactor source;
    BlendFactor destination;
    bool in_scene;   // between BeginScene and EndScene
    bool in_sprite;  // between BeginSprite and EndSprite
    bool flat;       // drawn from FlatVertex (u and v recorded as 0)
    std::vector<QuadVertex> vertices;
};

class RecordingRenderDevice : public RenderDevice {
public:
    RecordingRenderDevice();

    void InitState() override;
    std::unique_ptr<DeviceTexture> CreateTexture(int width, int height, TextureFormat format) override;
    void SetTexture(const DeviceTexture* texture) override { texture_ = texture; }
    void SetVertexFormat(std::uint32_t format) override { vertex_format_ = format; }
    void SetBlend(BlendFactor source, BlendFactor destination) override;
    void DrawTriangleFan(const QuadVertex* vertices, int count) override;
    void DrawTriangleFan(const FlatVertex* vertices, int count) override;
    bool BeginScene() override;
    void Clear(std::uint32_t argb) override { clears.push_back(argb); }
    void BeginSprite() override { in_sprite_ = true; }
    void EndSprite() override { in_sprite_ = false; }
    void EndScene() override { in_scene_ = false; }
    void Present() override { ++presents; }
    bool Reset(bool windowed) override;
    // Nothing is rasterised: always false.
    bool ReadPresentedFrame(FramePicture& picture, std::string* why) override;

    // The state in force now.
    const DeviceTexture* BoundTexture() const { return texture_; }
    std::uint32_t VertexFormat() const { return vertex_format_; }
    BlendFactor SourceBlend() const { return source_; }
    BlendFactor DestinationBlend() const { return destination_; }

    std::vector<RecordedDraw> draws;
    std::vector<std::uint32_t> clears;
    std::vector<bool> resets;  // the `windowed` argument of every Reset
    int init_states = 0;
    int scenes = 0;
    int presents = 0;
    int textures_created = 0;

    // Make the next calls fail, to exercise the callers' failure paths.
    bool refuse_textures = false;
    bool refuse_reset = false;
    bool refuse_scene = false;

private:
    void Record(std::vector<QuadVertex> vertices, bool flat);

    const DeviceTexture* texture_ = nullptr;
    std::uint32_t vertex_format_ = 0;
    BlendFactor source_ = BlendFactor::One;
    BlendFactor destination_ = BlendFactor::Zero;
    bool in_scene_ = false;
    bool in_sprite_ = false;
};

}  // namespace Fennisk::Testing
