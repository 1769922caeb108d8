/*
 * Adapts the engine's drawing calls to OpenGL by recording them instead of drawing at once. Each
 * fan goes into the presenter's recording with a copy of the blend and sprite state and the bound
 * texture's serial and version, so a recorded draw can be drawn again the same; flat fans are
 * first widened to textured vertices and recorded without a texture. Texture uploads and deletions
 * pass through the device so the presenter learns which scene last drew with a texture before its
 * contents change. CreateGlRenderDevice makes the context current, loads the GL entry points,
 * builds and initialises the device, and only then sets the default blending.
 */
#include "platform/gl/gl_render_device.h"

#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "platform/gl/gl_drawer.h"
#include "platform/gl/gl_functions.h"
#include "platform/gl/gl_texture.h"
#include "src/frame_recording.h"
#include "src/presenter.h"

namespace Fennisk {

// The drawing device on OpenGL: records each scene's draws for the
// presenter, which decides how the frame reaches the screen, and keeps the
// textures on the drawer, which draws what the presenter tells it.
class GlRenderDevice final : public RenderDevice {
public:
    GlRenderDevice(std::unique_ptr<GlSurface> surface, const GlFunctions& gl, int width, int height)
        : drawer_(std::move(surface), gl, width, height), presenter_(drawer_, width, height) {
        // The window system asks for the window's contents again (uncovered,
        // restored, shown, resized) while the picture may be unchanged: the
        // next frame must be shown all the same.
        drawer_.Surface().WatchContentsLost([this] { presenter_.ContentsLost(); });
    }
    GlRenderDevice(const GlRenderDevice&) = delete;
    GlRenderDevice& operator=(const GlRenderDevice&) = delete;
    ~GlRenderDevice() override = default;

    bool Initialise() { return drawer_.Initialise(); }

    // The default is ordinary alpha blending: the source weighted by its alpha, plus the
    // destination weighted by one minus that alpha.
    void InitState() override {
        state_.source = BlendFactor::SrcAlpha;
        state_.destination = BlendFactor::InvSrcAlpha;
    }
    std::unique_ptr<DeviceTexture> CreateTexture(int width, int height, TextureFormat format) override {
        return drawer_.CreateTexture(*this, width, height, format);
    }
    // Only the drawer's own textures are drawn with.
    void SetTexture(const DeviceTexture* texture) override { bound_texture_ = drawer_.Find(texture); }
    // Each fan says by its call which vertices it has.
    void SetVertexFormat(std::uint32_t) override {}
    void SetBlend(BlendFactor source, BlendFactor destination) override {
        state_.source = source;
        state_.destination = destination;
    }
    void DrawTriangleFan(const QuadVertex* vertices, int count) override { Fan(vertices, count, true); }
    void DrawTriangleFan(const FlatVertex* vertices, int count) override;
    bool BeginScene() override;
    void Clear(std::uint32_t argb) override {
        // A clear outside a scene is dropped without a trace.
        if (presenter_.InScene()) presenter_.Recording().AddClear(argb);
    }
    void BeginSprite() override { state_.sprite = true; }
    void EndSprite() override { state_.sprite = false; }
    void EndScene() override { presenter_.EndScene(); }
    void Present() override { presenter_.Present(); }
    void LogPresentsTo(const char* path) { presenter_.LogPresentsTo(path); }
    void HoldPresentedFrames(bool hold) override { presenter_.HoldPresentedFrames(hold); }
    void ShowHeldFrame() override { presenter_.ShowHeldFrame(); }
    void UseSpareTime() override { presenter_.UseSpareTime(); }
    void AskWhileDrawing(std::function<bool()> stop_requested) override {
        drawer_.AskWhileDrawing(std::move(stop_requested));
    }
    bool Reset(bool windowed) override { return presenter_.SwitchPresentation(windowed); }
    bool ReadPresentedFrame(FramePicture& picture, std::string* why) override {
        return presenter_.ReadPresentedFrame(picture, why);
    }

    void UploadTexture(GlTexture& texture, const std::uint32_t* argb, int pitch);
    void ForgetTexture(GlTexture& texture);

private:
    void Fan(const QuadVertex* vertices, int count, bool use_texture);
    GlDrawer drawer_;  // declared first: its context outlives the presenter's use of it
    Presenter presenter_;

    GlTexture* bound_texture_ = nullptr;
    FanState state_;
};

// With device_ null the destructor does nothing; otherwise the device unbinds the texture and has
// the drawer delete it.
GlTexture::~GlTexture() {
    if (device_ != nullptr) device_->ForgetTexture(*this);
}

void GlTexture::Upload(const std::uint32_t* argb, int pitch) {
    // Calls without pixels, or with a pitch smaller than the width, leave the texture as it was.
    if (device_ != nullptr && argb != nullptr && pitch >= width_) device_->UploadTexture(*this, argb, pitch);
}

void GlRenderDevice::UploadTexture(GlTexture& texture, const std::uint32_t* argb, int pitch) {
    // The presenter hears about the change before the drawer overwrites the contents, not after.
    presenter_.BeforeTextureChange(texture.LastScene());
    drawer_.UploadTexture(texture, argb, pitch);
}

void GlRenderDevice::ForgetTexture(GlTexture& texture) {
    presenter_.BeforeTextureChange(texture.LastScene());
    // Clearing the binding first means a later textured fan records no texture rather than a
    // pointer to one already deleted.
    if (bound_texture_ == &texture) bound_texture_ = nullptr;
    drawer_.DeleteTexture(texture);
}

void GlRenderDevice::Fan(const QuadVertex* vertices, int count, bool use_texture) {
    // A fan outside a scene, without vertices, or with fewer than three vertices (no triangle)
    // records nothing.
    if (!presenter_.InScene() || vertices == nullptr || count < 3) return;
    // The fan gets its own copy of the state, so a later SetBlend or sprite change cannot alter
    // what was already recorded.
    FanState state = state_;
    GlTexture* texture = use_texture ? bound_texture_ : nullptr;
    if (texture != nullptr) {
        drawer_.GiveContents(*texture);
        // Serial and version go into the recorded state, so a later replay can tell whether the
        // texture still holds the contents this fan drew with.
        state.texture_serial = texture->Serial();
        state.texture_version = texture->Version();
        texture->DrawnInScene(presenter_.Scene());
    }
    presenter_.Recording().AddFan(state, texture, vertices, count);
}

void GlRenderDevice::DrawTriangleFan(const FlatVertex* vertices, int count) {
    if (!presenter_.InScene() || vertices == nullptr || count < 3) return;
    // Each flat vertex is given texture coordinates 0, 0; they are harmless because the fan is
    // recorded with no texture.
    std::vector<QuadVertex> converted(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        converted[i] = QuadVertex{
            vertices[i].x, vertices[i].y, vertices[i].z, vertices[i].rhw, vertices[i].diffuse, 0, 0};
    }
    Fan(converted.data(), count, false);
}

bool GlRenderDevice::BeginScene() {
    // A second BeginScene before EndScene returns false and leaves the open scene untouched.
    if (presenter_.InScene()) return false;
    presenter_.BeginScene();
    return true;
}

std::unique_ptr<RenderDevice> CreateGlRenderDevice(std::unique_ptr<GlSurface> surface, int width,
                                                   int height) {
    // Each failed step returns null, so no half-built device is ever handed out.
    if (!surface) return nullptr;
    surface->MakeCurrent();
    GlFunctions gl;
    if (!gl.Load(*surface)) return nullptr;
    auto device = std::make_unique<GlRenderDevice>(std::move(surface), gl, width, height);
    if (!device->Initialise()) return nullptr;
    // When QUENMOOR_PRESENT_LOG is set and not empty, it is used as the path the presenter logs
    // its presents to.
    if (const char* log = std::getenv("QUENMOOR_PRESENT_LOG"); log != nullptr && *log != '\0') {
        device->LogPresentsTo(log);
    }
    device->InitState();
    return device;
}

}  // namespace Fennisk
