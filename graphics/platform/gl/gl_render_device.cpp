#include "platform/gl/gl_render_device.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <optional>
#include <unordered_set>
#include <vector>

#include <fennisk/picture_transform.h>

#include "platform/gl/gl_functions.h"
#include "src/frame_recording.h"
#include "src/resize_redraw.h"

namespace Fennisk {

namespace {

constexpr char kVertexShader[] = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec4 a_colour;
layout(location = 2) in vec2 a_uv;
uniform vec2 u_half_size;
out vec4 v_colour;
out vec2 v_uv;
void main() {
  // Window pixels, top-left origin, to clip space. Pixel centres are GL's own.
  gl_Position = vec4(a_position.x / u_half_size.x - 1.0, 1.0 - a_position.y / u_half_size.y, 0.0, 1.0);
  v_colour = a_colour;
  v_uv = a_uv;
}
)";

constexpr char kFragmentShader[] = R"(#version 330 core
uniform sampler2D u_texture;
uniform bool u_textured;
in vec4 v_colour;
in vec2 v_uv;
out vec4 o_colour;
void main() {
  o_colour = u_textured ? texture(u_texture, v_uv) * v_colour : v_colour;
}
)";

// A textured fan whose every pixel centre falls on a texel centre: the
// texture is drawn unscaled and unturned, moved by whole texels against the
// pixel grid. Linear filtering then weighs one texel alone, so nearest
// sampling gives the same pixels for less work.
bool IsTexelExactFan(const QuadVertex* vertices, std::uint32_t count, int texture_width, int texture_height) {
    if (count < 3 || texture_width <= 0 || texture_height <= 0) return false;
    float offset_u = 0;
    float offset_v = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const QuadVertex& vertex = vertices[i];
        if (vertex.rhw != 1.0f) return false;
        const float u = vertex.u * static_cast<float>(texture_width) - vertex.x;
        const float v = vertex.v * static_cast<float>(texture_height) - vertex.y;
        if (u != std::floor(u) || v != std::floor(v)) return false;
        if (i == 0) {
            offset_u = u;
            offset_v = v;
        } else if (u != offset_u || v != offset_v) {
            return false;
        }
    }
    return true;
}

GLenum ToGl(BlendFactor factor) {
    switch (factor) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
    case BlendFactor::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::InvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    }
    return GL_ONE;
}

class GlRenderDevice;

// A texture name of the device. Deleting it is safe also after its device
// is gone: the device deletes the names of all its textures first.
class GlTexture final : public DeviceTexture {
public:
    GlTexture(GlRenderDevice* device, GLuint name, int width, int height, std::uint64_t serial)
        : device_(device), name_(name), width_(width), height_(height), serial_(serial) {}
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;
    ~GlTexture() override;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Upload(const std::uint32_t* argb, int pitch) override;

    GlRenderDevice* device_;
    GLuint name_;
    int width_;
    int height_;
    std::uint64_t serial_;
    std::uint32_t version_ = 0;
    std::uint64_t last_scene_ = 0;  // the last scene that drew with it
};

class GlRenderDevice final : public RenderDevice {
public:
    GlRenderDevice(std::unique_ptr<GlSurface> surface, const GlFunctions& gl, int width, int height)
        : surface_(std::move(surface)), gl_(gl), width_(width), height_(height) {
        // The window system asks for the window's contents again (uncovered,
        // restored, shown, resized) while the picture may be unchanged: the
        // next frame must be shown all the same.
        surface_->WatchContentsLost([this] { redraw_requested_ = true; });
    }
    GlRenderDevice(const GlRenderDevice&) = delete;
    GlRenderDevice& operator=(const GlRenderDevice&) = delete;
    ~GlRenderDevice() override;

    bool Initialise();

    void InitState() override {
        state_.source = BlendFactor::SrcAlpha;
        state_.destination = BlendFactor::InvSrcAlpha;
    }
    std::unique_ptr<DeviceTexture> CreateTexture(int width, int height, TextureFormat format) override;
    void SetTexture(const DeviceTexture* texture) override;
    void SetVertexFormat(std::uint32_t format) override { vertex_format_ = format; }
    void SetBlend(BlendFactor source, BlendFactor destination) override {
        state_.source = source;
        state_.destination = destination;
    }
    void DrawTriangleFan(const QuadVertex* vertices, int count) override;
    void DrawTriangleFan(const FlatVertex* vertices, int count) override;
    bool BeginScene() override;
    void Clear(std::uint32_t argb) override;
    void BeginSprite() override { state_.sprite = true; }
    void EndSprite() override { state_.sprite = false; }
    void EndScene() override { in_scene_ = false; }
    void Present() override;
    void LogPresentsTo(const char* path) {
        present_log_.reset(std::fopen(path, "w"));
        if (!present_log_) std::fprintf(stderr, "cannot write the present log %s\n", path);
    }
    void RedrawNextFrame() override { redraw_requested_ = true; }
    void HoldPresentedFrames(bool hold) override;
    void ShowHeldFrame() override;
    bool Reset(bool windowed) override;
    bool ReadPresentedFrame(FramePicture& picture) override;

    void UploadTexture(GlTexture& texture, const std::uint32_t* argb, int pitch);
    void ForgetTexture(GlTexture& texture);

private:
    void MakeCurrent() { surface_->MakeCurrent(); }
    PictureTransform Shown() const {
        const SurfaceSize size = surface_->DrawableSize();
        return PictureTransform(size.width, size.height, width_, height_);
    }
    void Fan(const QuadVertex* vertices, int count, bool use_texture);
    // Draws the recorded commands not drawn yet into the back buffer.
    void FlushRecorded();
    void ApplyState(const FrameCommand& command, bool texel_exact);
    static bool IsTexelExact(const FrameCommand& command, const QuadVertex* vertices) {
        const auto* texture = static_cast<const GlTexture*>(command.texture);
        return command.state.sprite && texture != nullptr &&
               IsTexelExactFan(vertices + command.first, command.count, texture->width_, texture->height_);
    }
    // Draws `commands` from index `from` on into the framebuffer `target`;
    // with `only`, just the pixels inside it, from the fans that touch it.
    void DrawCommands(const FrameRecording& recording, std::size_t from, GLuint target,
                      const PixelRect* only = nullptr);
    // Where this frame's picture differs from what its target holds, when
    // that is little enough to draw alone; nothing: draw the whole.
    std::optional<PixelRect> AreaToRedraw() const;
    // Whether this frame can be drawn straight into the window: the window
    // shows the picture at its own size and keeps 8 bits a channel, so the
    // pixels come out as in the off-screen picture, and the frame begins by
    // clearing (after a swap the window's back buffer may hold nothing useful).
    bool CanDrawIntoWindow() const;
    // The picture of the last presented frame drawn again into the
    // off-screen picture, for reading back; false when a texture it used has
    // changed since.
    bool RedrawLastPictureOffscreen();
    void ShowBackBuffer();
    // Shows the back buffer now, or when held, once the frame clock ticks.
    void ShowOrHold();
    void PresentFrame();
    void LogPresent();
    // The renderer queues what it is given and draws it later: without a
    // wait, a scene that draws slower than the loop submits piles frames up
    // in memory. The frame last shown is marked, and the next one is drawn
    // only once the renderer has finished it, so at most one frame is ever
    // drawn ahead of the screen and a slow scene loses frames instead.
    void MarkShownFrame();
    void WaitForShownFrame();
    bool UsesTextureThisScene(const GlTexture& texture) const {
        return in_scene_ && texture.last_scene_ == scene_serial_;
    }

    std::unique_ptr<GlSurface> surface_;  // declared first: its context is destroyed last
    GlFunctions gl_;
    int width_;
    int height_;

    GLuint program_ = 0;
    GLint half_size_location_ = -1;
    GLint textured_location_ = -1;
    GLint texture_location_ = -1;
    GLuint vertex_array_ = 0;
    GLuint vertex_buffer_ = 0;
    GLuint framebuffer_ = 0;
    GLuint colour_buffer_ = 0;
    GLuint wrap_sampler_ = 0;   // outside the sprite bracket: wrapped, unfiltered
    GLuint clamp_sampler_ = 0;  // inside: clamped, linear
    GLuint exact_sampler_ = 0;  // inside, for texel-exact fans: clamped, nearest

    std::unordered_set<GlTexture*> textures_;
    std::uint64_t next_texture_serial_ = 1;
    const GlTexture* bound_texture_ = nullptr;
    std::uint32_t vertex_format_ = VERTEX_FORMAT_TEXTURED;
    FanState state_;

    FrameRecording recording_;
    FrameRecording previous_;
    std::size_t drawn_commands_ = 0;  // commands of recording_ already in the back buffer
    std::uint64_t scene_serial_ = 0;
    bool in_scene_ = false;
    bool scene_recorded_ = false;  // a scene began since the last Present
    bool must_show_ = false;       // the back buffer changed during this scene
    bool redraw_requested_ = false;
    ResizeRedraw resize_redraw_;  // the sizes whole pictures were shown at
    // This frame is drawn because of a size change; the window's surface may
    // still have its old size until a swap, so the frame goes off screen.
    bool resizing_ = false;
    bool presented_any_ = false;
    bool window_keeps_full_colour_ = false;
    bool drawing_into_window_ = false;   // this frame's target: the window, not the off-screen picture
    bool offscreen_holds_last_ = false;  // the off-screen picture is the one last presented
    // The window's back buffer holds the picture last presented and keeps it
    // (the surface shows parts of it without swapping, or keeps it across a
    // swap).
    bool window_holds_last_ = false;
    PixelRect redrawn_ = {};  // the part of this frame's target drawn anew
    bool holding_frames_ = false;
    bool show_pending_ = false;      // a drawn frame waits for ShowHeldFrame
    bool present_unlogged_ = false;  // a Present waits for ShowHeldFrame to log it
    // Where the end of every Present is logged (microseconds of the monotonic
    // clock, one a line), for measuring frame intervals; null: not logged.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> present_log_{nullptr, &std::fclose};

    GLsync shown_frame_ = nullptr;  // finished when the renderer is done with the frame last shown

    std::vector<GLint> run_firsts_;
    std::vector<GLsizei> run_counts_;
};

GlTexture::~GlTexture() {
    if (device_ != nullptr) device_->ForgetTexture(*this);
}

void GlTexture::Upload(const std::uint32_t* argb, int pitch) {
    if (device_ != nullptr && argb != nullptr && pitch >= width_) device_->UploadTexture(*this, argb, pitch);
}

// Shaders and programs fail alike: GL sets a status flag and keeps the
// reason in an info log, which is the only useful thing to report.
bool Succeeded(PFNGLGETSHADERIVPROC get_status, PFNGLGETSHADERINFOLOGPROC get_log, GLuint object,
               GLenum status, const char* failure) {
    GLint result = GL_FALSE;
    get_status(object, status, &result);
    if (result == GL_TRUE) return true;
    char log[1024] = {};
    get_log(object, sizeof log, nullptr, log);
    std::fprintf(stderr, "%s: %s\n", failure, log);
    return false;
}

GLuint CompileShader(const GlFunctions& gl, GLenum type, const char* source) {
    const GLuint shader = gl.CreateShader(type);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    if (!Succeeded(gl.GetShaderiv, gl.GetShaderInfoLog, shader, GL_COMPILE_STATUS,
                   "shader compilation failed")) {
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

GlRenderDevice::~GlRenderDevice() {
    MakeCurrent();
    // Textures may outlive the device; their names go now, while the context
    // they belong to still exists.
    for (GlTexture* texture : textures_) {
        gl_.DeleteTextures(1, &texture->name_);
        texture->name_ = 0;
        texture->device_ = nullptr;
    }
    textures_.clear();
    if (shown_frame_) gl_.DeleteSync(shown_frame_);
    if (clamp_sampler_) gl_.DeleteSamplers(1, &clamp_sampler_);
    if (exact_sampler_) gl_.DeleteSamplers(1, &exact_sampler_);
    if (wrap_sampler_) gl_.DeleteSamplers(1, &wrap_sampler_);
    if (framebuffer_) gl_.DeleteFramebuffers(1, &framebuffer_);
    if (colour_buffer_) gl_.DeleteRenderbuffers(1, &colour_buffer_);
    if (vertex_buffer_) gl_.DeleteBuffers(1, &vertex_buffer_);
    if (vertex_array_) gl_.DeleteVertexArrays(1, &vertex_array_);
    if (program_) gl_.DeleteProgram(program_);
}

bool GlRenderDevice::Initialise() {
    const GLuint vertex_shader = CompileShader(gl_, GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment_shader = CompileShader(gl_, GL_FRAGMENT_SHADER, kFragmentShader);
    if (vertex_shader == 0 || fragment_shader == 0) {
        if (vertex_shader) gl_.DeleteShader(vertex_shader);
        if (fragment_shader) gl_.DeleteShader(fragment_shader);
        return false;
    }
    program_ = gl_.CreateProgram();
    gl_.AttachShader(program_, vertex_shader);
    gl_.AttachShader(program_, fragment_shader);
    gl_.LinkProgram(program_);
    gl_.DeleteShader(vertex_shader);
    gl_.DeleteShader(fragment_shader);
    if (!Succeeded(gl_.GetProgramiv, gl_.GetProgramInfoLog, program_, GL_LINK_STATUS,
                   "shader linking failed")) {
        return false;
    }
    half_size_location_ = gl_.GetUniformLocation(program_, "u_half_size");
    textured_location_ = gl_.GetUniformLocation(program_, "u_textured");
    texture_location_ = gl_.GetUniformLocation(program_, "u_texture");
    gl_.UseProgram(program_);
    gl_.Uniform2f(half_size_location_, static_cast<float>(width_) / 2.0f, static_cast<float>(height_) / 2.0f);
    gl_.Uniform1i(texture_location_, 0);

    gl_.GenVertexArrays(1, &vertex_array_);
    gl_.GenBuffers(1, &vertex_buffer_);
    gl_.BindVertexArray(vertex_array_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    constexpr GLsizei stride = sizeof(QuadVertex);
    gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(QuadVertex, x)));
    // ARGB as a little-endian word is the byte order B, G, R, A.
    gl_.VertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            reinterpret_cast<const void*>(offsetof(QuadVertex, diffuse)));
    gl_.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(QuadVertex, u)));
    gl_.EnableVertexAttribArray(0);
    gl_.EnableVertexAttribArray(1);
    gl_.EnableVertexAttribArray(2);

    // The back buffer: the picture is drawn here at its own size and scaled
    // into the window when shown, and read back from here.
    gl_.GenRenderbuffers(1, &colour_buffer_);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, colour_buffer_);
    gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    gl_.GenFramebuffers(1, &framebuffer_);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_buffer_);
    if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        std::fprintf(stderr, "the %dx%d back buffer cannot be drawn into\n", width_, height_);
        return false;
    }
    gl_.Viewport(0, 0, width_, height_);
    gl_.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl_.Clear(GL_COLOR_BUFFER_BIT);
    window_keeps_full_colour_ = surface_->KeepsFullColour();

    gl_.GenSamplers(1, &wrap_sampler_);
    gl_.SamplerParameteri(wrap_sampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl_.SamplerParameteri(wrap_sampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gl_.SamplerParameteri(wrap_sampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl_.SamplerParameteri(wrap_sampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl_.GenSamplers(1, &clamp_sampler_);
    gl_.SamplerParameteri(clamp_sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.SamplerParameteri(clamp_sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.SamplerParameteri(clamp_sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.SamplerParameteri(clamp_sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.GenSamplers(1, &exact_sampler_);
    gl_.SamplerParameteri(exact_sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.SamplerParameteri(exact_sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.SamplerParameteri(exact_sampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl_.SamplerParameteri(exact_sampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // No depth test, no culling (mirrored quads show), blending always on.
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.Enable(GL_BLEND);
    gl_.ActiveTexture(GL_TEXTURE0);
    return gl_.GetError() == GL_NO_ERROR;
}

std::unique_ptr<DeviceTexture> GlRenderDevice::CreateTexture(int width, int height, TextureFormat format) {
    GLint max_size = 0;
    MakeCurrent();
    gl_.GetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    if (width <= 0 || height <= 0 || width > max_size || height > max_size) return nullptr;
    while (gl_.GetError() != GL_NO_ERROR) {}
    GLuint name = 0;
    gl_.GenTextures(1, &name);
    gl_.BindTexture(GL_TEXTURE_2D, name);
    const std::vector<std::uint32_t> transparent(static_cast<std::size_t>(width) * height, 0u);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                   transparent.data());
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // A format without alpha reads as opaque whatever the pixels' top byte is.
    if (format == TEXTURE_FORMAT_X1R5G5B5) gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    gl_.BindTexture(GL_TEXTURE_2D, 0);
    if (gl_.GetError() != GL_NO_ERROR) {
        gl_.DeleteTextures(1, &name);
        return nullptr;
    }
    auto texture = std::make_unique<GlTexture>(this, name, width, height, next_texture_serial_++);
    textures_.insert(texture.get());
    return texture;
}

void GlRenderDevice::SetTexture(const DeviceTexture* texture) {
    const auto* gl_texture = dynamic_cast<const GlTexture*>(texture);
    bound_texture_ = (gl_texture != nullptr && gl_texture->device_ == this) ? gl_texture : nullptr;
}

void GlRenderDevice::UploadTexture(GlTexture& texture, const std::uint32_t* argb, int pitch) {
    // Draws recorded earlier in this scene must see the old contents.
    if (UsesTextureThisScene(texture)) FlushRecorded();
    MakeCurrent();
    gl_.BindTexture(GL_TEXTURE_2D, texture.name_);
    gl_.PixelStorei(GL_UNPACK_ROW_LENGTH, pitch);
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width_, texture.height_, GL_BGRA,
                      GL_UNSIGNED_INT_8_8_8_8_REV, argb);
    gl_.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl_.BindTexture(GL_TEXTURE_2D, 0);
    ++texture.version_;
}

void GlRenderDevice::ForgetTexture(GlTexture& texture) {
    if (UsesTextureThisScene(texture)) FlushRecorded();
    if (bound_texture_ == &texture) bound_texture_ = nullptr;
    MakeCurrent();
    gl_.DeleteTextures(1, &texture.name_);
    texture.name_ = 0;
    texture.device_ = nullptr;
    textures_.erase(&texture);
}

void GlRenderDevice::Fan(const QuadVertex* vertices, int count, bool use_texture) {
    if (!in_scene_ || vertices == nullptr || count < 3) return;
    FanState state = state_;
    const GlTexture* texture = use_texture ? bound_texture_ : nullptr;
    if (texture != nullptr) {
        state.texture_serial = texture->serial_;
        state.texture_version = texture->version_;
        const_cast<GlTexture*>(texture)->last_scene_ = scene_serial_;
    }
    recording_.AddFan(state, texture, vertices, count);
}

void GlRenderDevice::DrawTriangleFan(const QuadVertex* vertices, int count) { Fan(vertices, count, true); }

void GlRenderDevice::DrawTriangleFan(const FlatVertex* vertices, int count) {
    if (!in_scene_ || vertices == nullptr || count < 3) return;
    std::vector<QuadVertex> converted(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        converted[i] = QuadVertex{
            vertices[i].x, vertices[i].y, vertices[i].z, vertices[i].rhw, vertices[i].diffuse, 0, 0};
    }
    Fan(converted.data(), count, false);
}

bool GlRenderDevice::BeginScene() {
    if (in_scene_) return false;
    in_scene_ = true;
    scene_recorded_ = true;
    ++scene_serial_;
    recording_.Restart();
    drawn_commands_ = 0;
    must_show_ = false;
    return true;
}

void GlRenderDevice::Clear(std::uint32_t argb) {
    if (in_scene_) recording_.AddClear(argb);
}

void GlRenderDevice::ApplyState(const FrameCommand& command, bool texel_exact) {
    const auto* texture = static_cast<const GlTexture*>(command.texture);
    gl_.BlendFunc(ToGl(command.state.source), ToGl(command.state.destination));
    gl_.Uniform1i(textured_location_, texture != nullptr ? 1 : 0);
    gl_.BindTexture(GL_TEXTURE_2D, texture != nullptr ? texture->name_ : 0);
    GLuint sampler = wrap_sampler_;
    if (command.state.sprite) sampler = texel_exact ? exact_sampler_ : clamp_sampler_;
    gl_.BindSampler(0, sampler);
}

void GlRenderDevice::FlushRecorded() {
    const auto& commands = recording_.Commands();
    if (drawn_commands_ >= commands.size()) return;
    // The held frame is still in the back buffer: show it late rather than
    // draw over it.
    if (drawn_commands_ == 0 && show_pending_) ShowHeldFrame();
    MakeCurrent();
    if (drawn_commands_ == 0) WaitForShownFrame();
    // A texture changing while the scene is drawn is flushed early, and such
    // a frame could not be drawn again for reading back: it goes off-screen.
    const GLuint target = [&] {
        if (drawn_commands_ == 0) drawing_into_window_ = !in_scene_ && CanDrawIntoWindow();
        return drawing_into_window_ ? 0 : framebuffer_;
    }();
    redrawn_ = PixelRect{0, 0, width_, height_};
    if (drawn_commands_ == 0 && !in_scene_) {
        if (const std::optional<PixelRect> changed = AreaToRedraw()) {
            redrawn_ = *changed;
            if (!redrawn_.Empty()) DrawCommands(recording_, 0, target, &redrawn_);
            drawn_commands_ = commands.size();
            must_show_ = true;
            return;
        }
    }
    DrawCommands(recording_, drawn_commands_, target);
    drawn_commands_ = commands.size();
    must_show_ = true;
}

bool GlRenderDevice::CanDrawIntoWindow() const {
    const auto& commands = recording_.Commands();
    if (!window_keeps_full_colour_ || resizing_ || commands.empty() ||
        commands.front().kind != FrameCommand::Kind::Clear) {
        return false;
    }
    return Shown().IsIdentity();
}

std::optional<PixelRect> GlRenderDevice::AreaToRedraw() const {
    const bool holds_last = drawing_into_window_ ? window_holds_last_ : offscreen_holds_last_;
    if (!holds_last || redraw_requested_ || !presented_any_) return std::nullopt;
    const std::optional<PixelRect> changed = recording_.ChangedAreaSince(previous_);
    if (!changed) return std::nullopt;
    const PixelRect area = changed->Intersection(PixelRect{0, 0, width_, height_});
    // Past half the picture, cutting it up saves little.
    if (area.Area() * 2 > static_cast<long long>(width_) * height_) return std::nullopt;
    return area;
}

void GlRenderDevice::DrawCommands(const FrameRecording& recording, std::size_t from, GLuint target,
                                  const PixelRect* only) {
    const auto& commands = recording.Commands();
    gl_.BindFramebuffer(GL_FRAMEBUFFER, target);
    gl_.Viewport(0, 0, width_, height_);
    if (only != nullptr) {
        // GL counts rows bottom-up. The rest of the target keeps its pixels.
        gl_.Enable(GL_SCISSOR_TEST);
        gl_.Scissor(only->left, height_ - only->bottom, only->right - only->left, only->bottom - only->top);
    }
    const auto outside = [only](const FrameCommand& command) {
        return only != nullptr && command.bounded && !command.bounds.Intersects(*only);
    };
    gl_.UseProgram(program_);
    gl_.BindVertexArray(vertex_array_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    const auto& vertices = recording.Vertices();
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(QuadVertex)),
                   vertices.data(), GL_STREAM_DRAW);
    std::size_t i = from;
    while (i < commands.size()) {
        const FrameCommand& command = commands[i];
        if (command.kind == FrameCommand::Kind::Fan && outside(command)) {
            ++i;
            continue;
        }
        if (command.kind == FrameCommand::Kind::Clear) {
            const std::uint32_t c = command.clear_argb;
            gl_.ClearColor(((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f,
                           ((c >> 24) & 0xFF) / 255.0f);
            gl_.Clear(GL_COLOR_BUFFER_BIT);
            ++i;
            continue;
        }
        // Consecutive fans under the same state go to the GPU in one call.
        run_firsts_.clear();
        run_counts_.clear();
        const bool texel_exact = IsTexelExact(command, vertices.data());
        std::size_t j = i;
        while (j < commands.size() && commands[j].kind == FrameCommand::Kind::Fan && !outside(commands[j]) &&
               commands[j].state == command.state && commands[j].texture == command.texture &&
               (j == i || IsTexelExact(commands[j], vertices.data()) == texel_exact)) {
            run_firsts_.push_back(static_cast<GLint>(commands[j].first));
            run_counts_.push_back(static_cast<GLsizei>(commands[j].count));
            ++j;
        }
        ApplyState(command, texel_exact);
        gl_.MultiDrawArrays(GL_TRIANGLE_FAN, run_firsts_.data(), run_counts_.data(),
                            static_cast<GLsizei>(run_firsts_.size()));
        i = j;
    }
    gl_.BindTexture(GL_TEXTURE_2D, 0);
    // Scissoring would cut the blits that show the picture too.
    if (only != nullptr) gl_.Disable(GL_SCISSOR_TEST);
}

void GlRenderDevice::MarkShownFrame() {
    if (shown_frame_) gl_.DeleteSync(shown_frame_);
    shown_frame_ = gl_.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void GlRenderDevice::WaitForShownFrame() {
    if (!shown_frame_) return;
    constexpr GLuint64 kOneSecond = 1'000'000'000;
    GLenum status = GL_TIMEOUT_EXPIRED;
    while (status == GL_TIMEOUT_EXPIRED) {
        status = gl_.ClientWaitSync(shown_frame_, GL_SYNC_FLUSH_COMMANDS_BIT, kOneSecond);
    }
    gl_.DeleteSync(shown_frame_);
    shown_frame_ = nullptr;
}

void GlRenderDevice::ShowBackBuffer() {
    if (!drawing_into_window_) {
        const PictureTransform shown = Shown();
        const int drawable_width = shown.WindowWidth();
        const int drawable_height = shown.WindowHeight();
        gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        if (shown.IsIdentity()) {
            gl_.BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                                GL_NEAREST);
        } else {
            // Full screen or a resized window: the whole picture, aspect kept,
            // black bars around it; pointer positions go through the same transform.
            const int x = shown.ShownX();
            const int y = drawable_height - shown.ShownY() - shown.ShownHeight();  // GL counts rows bottom-up
            gl_.Viewport(0, 0, drawable_width, drawable_height);
            gl_.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            gl_.Clear(GL_COLOR_BUFFER_BIT);
            gl_.BlitFramebuffer(0, 0, width_, height_, x, y, x + shown.ShownWidth(), y + shown.ShownHeight(),
                                GL_COLOR_BUFFER_BIT, GL_LINEAR);
            gl_.Viewport(0, 0, width_, height_);
        }
        surface_->Swap();
        resize_redraw_.Shown(drawable_width, drawable_height);
        return;
    }
    if (redrawn_ == PixelRect{0, 0, width_, height_}) resize_redraw_.Shown(width_, height_);
    // Shown without a swap where the surface can: the back buffer then keeps
    // the whole picture, and only what was drawn anew goes to the screen.
    if (surface_->CanShowRegion()) {
        if (!redrawn_.Empty()) {
            surface_->ShowRegion(redrawn_.left, height_ - redrawn_.bottom, redrawn_.right - redrawn_.left,
                                 redrawn_.bottom - redrawn_.top);
        }
        return;
    }
    surface_->Swap();
}

void GlRenderDevice::Present() {
    PresentFrame();
    if (holding_frames_) {
        present_unlogged_ = true;
    } else {
        LogPresent();
    }
}

void GlRenderDevice::LogPresent() {
    if (present_log_) {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::fprintf(
            present_log_.get(), "%lld\n",
            static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
    }
}

void GlRenderDevice::HoldPresentedFrames(bool hold) {
    if (!hold) ShowHeldFrame();
    holding_frames_ = hold;
}

void GlRenderDevice::ShowHeldFrame() {
    if (show_pending_) {
        show_pending_ = false;
        MakeCurrent();
        ShowBackBuffer();
        MarkShownFrame();
    }
    if (present_unlogged_) {
        present_unlogged_ = false;
        LogPresent();
    }
}

void GlRenderDevice::ShowOrHold() {
    if (!holding_frames_) {
        ShowBackBuffer();
        MarkShownFrame();
        return;
    }
    // Drawing is finished now, so that showing it at the tick takes no time.
    gl_.Flush();
    show_pending_ = true;
}

void GlRenderDevice::PresentFrame() {
    MakeCurrent();
    // Also when nothing asked for the contents: a window manager may resize
    // the window without a word to SDL, or before the surface follows.
    const SurfaceSize size = surface_->DrawableSize();
    resizing_ = resize_redraw_.Owed(size.width, size.height);
    if (resizing_) redraw_requested_ = true;
    if (!scene_recorded_) {
        // Nothing new was drawn. Only the off-screen picture survives a swap;
        // a frame drawn into the window is shown again with the next scene.
        if (presented_any_ && redraw_requested_ && offscreen_holds_last_) {
            drawing_into_window_ = false;
            window_holds_last_ = false;
            ShowOrHold();
            redraw_requested_ = false;
        }
        return;
    }
    scene_recorded_ = false;
    const bool unchanged =
        presented_any_ && !must_show_ && !redraw_requested_ && recording_.SamePictureAs(previous_);
    if (!unchanged) {
        FlushRecorded();
        ShowOrHold();
        presented_any_ = true;
        offscreen_holds_last_ = !drawing_into_window_;
        window_holds_last_ =
            drawing_into_window_ && (surface_->CanShowRegion() || surface_->KeepsBackBufferAcrossSwap());
        redraw_requested_ = false;
    }
    std::swap(previous_, recording_);
}

bool GlRenderDevice::Reset(bool windowed) {
    // The held frame belongs to the presentation being left.
    ShowHeldFrame();
    if (!surface_->SwitchPresentation(windowed, width_, height_)) return false;
    // The context and its textures stay; the window's picture must be shown
    // anew at its new size.
    redraw_requested_ = true;
    return true;
}

bool GlRenderDevice::RedrawLastPictureOffscreen() {
    for (const FrameCommand& command : previous_.Commands()) {
        if (command.kind != FrameCommand::Kind::Fan || command.texture == nullptr) continue;
        auto* texture = const_cast<GlTexture*>(static_cast<const GlTexture*>(command.texture));
        if (textures_.count(texture) == 0 || texture->serial_ != command.state.texture_serial ||
            texture->version_ != command.state.texture_version) {
            std::fprintf(stderr, "the last picture can no longer be read: a texture it showed has changed\n");
            return false;
        }
    }
    DrawCommands(previous_, 0, framebuffer_);
    offscreen_holds_last_ = true;
    return true;
}

bool GlRenderDevice::ReadPresentedFrame(FramePicture& picture) {
    if (!presented_any_) return false;
    MakeCurrent();
    // A window that keeps its back buffer holds the picture itself. Other
    // frames drawn straight into the window leave nothing readable behind the
    // swap; the same commands drawn again give the same pixels.
    if (!window_holds_last_ && !offscreen_holds_last_ && !RedrawLastPictureOffscreen()) return false;
    picture.width = width_;
    picture.height = height_;
    picture.argb.assign(static_cast<std::size_t>(width_) * height_, 0u);
    std::vector<std::uint32_t> rows(picture.argb.size());
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, window_holds_last_ ? 0 : framebuffer_);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl_.ReadPixels(0, 0, width_, height_, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
    // GL's rows run bottom-up; the picture's top row comes first. The back
    // buffer has no alpha of its own to show.
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* source = &rows[static_cast<std::size_t>(height_ - 1 - y) * width_];
        std::uint32_t* target = &picture.argb[static_cast<std::size_t>(y) * width_];
        for (int x = 0; x < width_; ++x) target[x] = source[x] | 0xFF000000u;
    }
    return true;
}

}  // namespace

std::unique_ptr<RenderDevice> CreateGlRenderDevice(std::unique_ptr<GlSurface> surface, int width,
                                                   int height) {
    if (!surface) return nullptr;
    surface->MakeCurrent();
    GlFunctions gl;
    if (!gl.Load(*surface)) return nullptr;
    auto device = std::make_unique<GlRenderDevice>(std::move(surface), gl, width, height);
    if (!device->Initialise()) return nullptr;
    if (const char* log = std::getenv("QUENMOOR_PRESENT_LOG"); log != nullptr && *log != '\0') {
        device->LogPresentsTo(log);
    }
    device->InitState();
    return device;
}

}  // namespace Fennisk
