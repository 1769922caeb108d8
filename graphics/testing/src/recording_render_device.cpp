/*
 * Keeps uploaded pixels in memory and turns each triangle fan into a RecordedDraw that copies the
 * texture, vertex format, blend factors and scene and sprite flags in force at that moment. The
 * setters only change fields, so a draw records whatever was set last; the refuse_ flags make
 * CreateTexture, BeginScene or Reset fail for a test.
 */
#include <fennisk/testing/recording_render_device.h>

#include <algorithm>

namespace Fennisk::Testing {

FakeTexture::FakeTexture(int width, int height, TextureFormat format)
    : width_(width), height_(height), format_(format), pixels_(static_cast<std::size_t>(width) * height, 0u) {
}

void FakeTexture::Upload(const std::uint32_t* argb, int pitch) {
    // The source advances by pitch in pixels, not bytes: for a 4-wide texture with pitch 8, row 1
    // starts at argb[8], and only width_ pixels of each row are copied.
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* row = argb + static_cast<std::size_t>(y) * pitch;
        std::copy(row, row + width_, pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_);
    }
    ++upload_count_;
}

RecordingRenderDevice::RecordingRenderDevice() = default;

void RecordingRenderDevice::InitState() {
    // InitState switches to source alpha over inverse source alpha, replacing the One and Zero the
    // device starts with.
    source_ = BlendFactor::SrcAlpha;
    destination_ = BlendFactor::InvSrcAlpha;
    ++init_states;
}

std::unique_ptr<DeviceTexture> RecordingRenderDevice::CreateTexture(int width, int height,
                                                                    TextureFormat format) {
    // A zero or negative size fails like a refusal and is not counted in textures_created.
    if (refuse_textures || width <= 0 || height <= 0) return nullptr;
    ++textures_created;
    return std::make_unique<FakeTexture>(width, height, format);
}

void RecordingRenderDevice::SetBlend(BlendFactor source, BlendFactor destination) {
    source_ = source;
    destination_ = destination;
}

void RecordingRenderDevice::Record(std::vector<QuadVertex> vertices, bool flat) {
    draws.push_back(RecordedDraw{texture_, vertex_format_, source_, destination_, in_scene_, in_sprite_, flat,
                                 std::move(vertices)});
}

void RecordingRenderDevice::DrawTriangleFan(const QuadVertex* vertices, int count) {
    if (count <= 0) return;
    Record(std::vector<QuadVertex>(vertices, vertices + count), false);
}

void RecordingRenderDevice::DrawTriangleFan(const FlatVertex* vertices, int count) {
    if (count <= 0) return;
    std::vector<QuadVertex> converted;
    converted.reserve(count);
    for (int i = 0; i < count; ++i) {
        const FlatVertex& v = vertices[i];
        converted.push_back(QuadVertex{v.x, v.y, v.z, v.rhw, v.diffuse, 0.0f, 0.0f});
    }
    Record(std::move(converted), true);
}

bool RecordingRenderDevice::BeginScene() {
    if (refuse_scene) return false;
    in_scene_ = true;
    ++scenes;
    return true;
}

bool RecordingRenderDevice::Reset(bool windowed) {
    // Every Reset is recorded, whether it is refused or not.
    resets.push_back(windowed);
    return !refuse_reset;
}

bool RecordingRenderDevice::ReadPresentedFrame(FramePicture&, std::string*) { return false; }

}  // namespace Fennisk::Testing
