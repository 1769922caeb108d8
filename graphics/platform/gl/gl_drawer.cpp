#include "platform/gl/gl_drawer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include <lorquin/os/message.h>

#include "platform/gl/gl_colour_target.h"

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

// Shaders and programs fail alike: GL sets a status flag and keeps the
// reason in an info log, which is the only useful thing to report.
bool Succeeded(PFNGLGETSHADERIVPROC get_status, PFNGLGETSHADERINFOLOGPROC get_log, GLuint object,
               GLenum status, const char* failure) {
    GLint result = GL_FALSE;
    get_status(object, status, &result);
    if (result == GL_TRUE) return true;
    char log[1024] = {};
    get_log(object, sizeof log, nullptr, log);
    Lorquin::TellOnStderr("%s: %s", failure, log);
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

bool EveryPixelOpaque(const std::uint32_t* argb, int pitch, int width, int height) {
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = argb + static_cast<std::size_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            if ((row[x] >> 24) != 0xFFu) return false;
        }
    }
    return true;
}

// A fan blended by its own alpha whose every fragment has alpha 1: blending
// gives the source colour exactly, so the renderer can write it without
// reading what is behind (a heavy scene of opaque cells: a sixth less CPU).
bool CoversOpaquely(const FrameCommand& command, const QuadVertex* vertices) {
    if (command.state.source != BlendFactor::SrcAlpha ||
        command.state.destination != BlendFactor::InvSrcAlpha) {
        return false;
    }
    const auto* texture = static_cast<const GlTexture*>(command.texture);
    if (texture != nullptr && !texture->ReadsOpaque()) return false;
    for (std::uint32_t i = command.first; i < command.first + command.count; ++i) {
        if ((vertices[i].diffuse >> 24) != 0xFFu) return false;
    }
    return true;
}

bool IsTexelExact(const FrameCommand& command, const QuadVertex* vertices) {
    const auto* texture = static_cast<const GlTexture*>(command.texture);
    return command.state.sprite && texture != nullptr &&
           IsTexelExactFan(vertices + command.first, command.count, texture->Width(), texture->Height());
}

bool Outside(const FrameCommand& command, const PixelRect* only) {
    return only != nullptr && command.bounded && !command.bounds.Intersects(*only);
}

// A frame that covers more than this many pictures' worth of pixels is
// drawn in parts, each finished before the next while the stop question is
// asked: a software renderer takes seconds for some ten thousand full
// pictures, and holds everything, a signal too, until it is done. A busy
// scene (a full background and a thousand 64 x 64 cells: some fifteen
// pictures) stays well below, and goes to the renderer in one piece.
constexpr long long kLongFrameScreens = 32;
// The pixels of one part, a few hundredths of a second on a software renderer.
constexpr long long kPartScreens = 32;
// What a fan costs the renderer at the least, however few pixels it covers.
constexpr long long kLeastFanPixels = 1024;
// How long the renderer is waited for between two questions, in nanoseconds.
constexpr GLuint64 kStopQuestionInterval = 20'000'000;

// An estimate of the pixels `command` writes inside `area`: a fan's bounding
// box, at least kLeastFanPixels.
long long CoveredPixels(const FrameCommand& command, const PixelRect& area, const PixelRect* only) {
    if (command.kind == FrameCommand::Kind::Clear || !command.bounded) return area.Area();
    if (Outside(command, only)) return 0;
    return std::max(kLeastFanPixels, command.bounds.Intersection(area).Area());
}

bool IsLongFrame(const FrameRecording& recording, std::size_t from, const PixelRect& area,
                 const PixelRect* only, long long picture_pixels) {
    const auto& commands = recording.Commands();
    const long long limit = kLongFrameScreens * picture_pixels;
    long long covered = 0;
    for (std::size_t i = from; i < commands.size(); ++i) {
        covered += CoveredPixels(commands[i], area, only);
        if (covered > limit) return true;
    }
    return false;
}

}  // namespace

GlDrawer::GlDrawer(std::unique_ptr<GlSurface> surface, const GlFunctions& gl, int width, int height)
    : surface_(std::move(surface)), gl_(gl), width_(width), height_(height), fences_(gl_) {}

GlDrawer::~GlDrawer() {
    MakeCurrent();
    // Textures may outlive the device; their names go now, while the context
    // they belong to still exists.
    for (const auto& [address, texture] : textures_) {
        gl_.DeleteTextures(1, &texture->name_);
        texture->name_ = 0;
        texture->device_ = nullptr;
    }
    textures_.clear();
    if (clamp_sampler_) gl_.DeleteSamplers(1, &clamp_sampler_);
    if (exact_sampler_) gl_.DeleteSamplers(1, &exact_sampler_);
    if (wrap_sampler_) gl_.DeleteSamplers(1, &wrap_sampler_);
    if (framebuffer_) gl_.DeleteFramebuffers(1, &framebuffer_);
    if (colour_buffer_) gl_.DeleteRenderbuffers(1, &colour_buffer_);
    if (vertex_buffer_) gl_.DeleteBuffers(1, &vertex_buffer_);
    if (vertex_array_) gl_.DeleteVertexArrays(1, &vertex_array_);
    if (program_) gl_.DeleteProgram(program_);
}

bool GlDrawer::Initialise() {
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
    MakeColourTarget(gl_, width_, height_, colour_buffer_, framebuffer_);
    if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Lorquin::TellOnStderr("the %dx%d back buffer cannot be drawn into", width_, height_);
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

std::unique_ptr<GlTexture> GlDrawer::CreateTexture(GlRenderDevice& owner, int width, int height,
                                                   TextureFormat format) {
    GLint max_size = 0;
    MakeCurrent();
    gl_.GetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    if (width <= 0 || height <= 0 || width > max_size || height > max_size) return nullptr;
    while (gl_.GetError() != GL_NO_ERROR) {}
    GLuint name = 0;
    gl_.GenTextures(1, &name);
    gl_.BindTexture(GL_TEXTURE_2D, name);
    // Storage only: writing it here would cost as much as the upload that
    // follows, for pixels it overwrites at once.
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                   nullptr);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // A format without alpha reads as opaque whatever the pixels' top byte is.
    if (format == TEXTURE_FORMAT_X1R5G5B5) gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    gl_.BindTexture(GL_TEXTURE_2D, 0);
    if (gl_.GetError() != GL_NO_ERROR) {
        gl_.DeleteTextures(1, &name);
        return nullptr;
    }
    auto texture = std::make_unique<GlTexture>(owner, name, width, height, next_texture_serial_++);
    texture->alpha_ignored_ = format == TEXTURE_FORMAT_X1R5G5B5;
    texture->opaque_ = texture->alpha_ignored_;
    textures_.emplace(texture.get(), texture.get());
    return texture;
}

GlTexture* GlDrawer::Find(const DeviceTexture* texture) const {
    const auto found = textures_.find(dynamic_cast<const GlTexture*>(texture));
    return found != textures_.end() ? found->second : nullptr;
}

void GlDrawer::GiveContents(GlTexture& texture) {
    if (texture.has_contents_) return;
    const std::vector<std::uint32_t> transparent(static_cast<std::size_t>(texture.width_) * texture.height_,
                                                 0u);
    UploadTexture(texture, transparent.data(), texture.width_);
}

void GlDrawer::UploadTexture(GlTexture& texture, const std::uint32_t* argb, int pitch) {
    MakeCurrent();
    gl_.BindTexture(GL_TEXTURE_2D, texture.name_);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl_.PixelStorei(GL_UNPACK_ROW_LENGTH, pitch);
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width_, texture.height_, GL_BGRA,
                      GL_UNSIGNED_INT_8_8_8_8_REV, argb);
    gl_.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl_.BindTexture(GL_TEXTURE_2D, 0);
    texture.opaque_ =
        texture.alpha_ignored_ || EveryPixelOpaque(argb, pitch, texture.width_, texture.height_);
    texture.has_contents_ = true;
    ++texture.version_;
}

void GlDrawer::DeleteTexture(GlTexture& texture) {
    MakeCurrent();
    idle_batches_.Deleted(static_cast<std::uint64_t>(texture.width_) * texture.height_ * 4);
    gl_.DeleteTextures(1, &texture.name_);
    texture.name_ = 0;
    texture.device_ = nullptr;
    textures_.erase(&texture);
}

void GlDrawer::ApplyState(const FrameCommand& command, bool texel_exact, bool opaque) {
    const auto* texture = static_cast<const GlTexture*>(command.texture);
    SetBlending(!opaque);
    gl_.BlendFunc(ToGl(command.state.source), ToGl(command.state.destination));
    gl_.Uniform1i(textured_location_, texture != nullptr ? 1 : 0);
    gl_.BindTexture(GL_TEXTURE_2D, texture != nullptr ? texture->name_ : 0);
    GLuint sampler = wrap_sampler_;
    if (command.state.sprite) sampler = texel_exact ? exact_sampler_ : clamp_sampler_;
    gl_.BindSampler(0, sampler);
}

bool GlDrawer::Draw(const FrameRecording& recording, std::size_t from, DrawTarget target,
                    const PixelRect* only) {
    gl_.BindFramebuffer(GL_FRAMEBUFFER, Framebuffer(target));
    gl_.Viewport(0, 0, width_, height_);
    if (only != nullptr) {
        // GL counts rows bottom-up. The rest of the target keeps its pixels.
        gl_.Enable(GL_SCISSOR_TEST);
        gl_.Scissor(only->left, height_ - only->bottom, only->right - only->left, only->bottom - only->top);
    }
    gl_.UseProgram(program_);
    gl_.BindVertexArray(vertex_array_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    const auto& vertices = recording.Vertices();
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(QuadVertex)),
                   vertices.data(), GL_STREAM_DRAW);
    const std::size_t end = recording.Commands().size();
    const PixelRect picture{0, 0, width_, height_};
    const PixelRect area = only != nullptr ? only->Intersection(picture) : picture;
    bool whole = true;
    if (!stop_requested_ || !IsLongFrame(recording, from, area, only, picture.Area())) {
        DrawCommands(recording, from, end, only);
    } else {
        for (std::size_t part = from; part < end;) {
            const std::size_t part_end = EndOfPart(recording, part, area, only);
            DrawCommands(recording, part, part_end, only);
            part = part_end;
            if (!FinishAskingToStop()) {
                whole = false;
                break;
            }
        }
    }
    gl_.BindTexture(GL_TEXTURE_2D, 0);
    // Scissoring would cut the blits that show the picture too.
    if (only != nullptr) gl_.Disable(GL_SCISSOR_TEST);
    return whole;
}

void GlDrawer::DrawCommands(const FrameRecording& recording, std::size_t from, std::size_t end,
                            const PixelRect* only) {
    const auto& commands = recording.Commands();
    const auto& vertices = recording.Vertices();
    std::size_t i = from;
    while (i < end) {
        const FrameCommand& command = commands[i];
        if (command.kind == FrameCommand::Kind::Fan && Outside(command, only)) {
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
        const bool opaque = CoversOpaquely(command, vertices.data());
        std::size_t j = i;
        while (j < end && commands[j].kind == FrameCommand::Kind::Fan && !Outside(commands[j], only) &&
               commands[j].state == command.state && commands[j].texture == command.texture &&
               (j == i || (IsTexelExact(commands[j], vertices.data()) == texel_exact &&
                           CoversOpaquely(commands[j], vertices.data()) == opaque))) {
            run_firsts_.push_back(static_cast<GLint>(commands[j].first));
            run_counts_.push_back(static_cast<GLsizei>(commands[j].count));
            ++j;
        }
        ApplyState(command, texel_exact, opaque);
        gl_.MultiDrawArrays(GL_TRIANGLE_FAN, run_firsts_.data(), run_counts_.data(),
                            static_cast<GLsizei>(run_firsts_.size()));
        i = j;
    }
}

std::size_t GlDrawer::EndOfPart(const FrameRecording& recording, std::size_t from, const PixelRect& area,
                                const PixelRect* only) const {
    const auto& commands = recording.Commands();
    const long long budget = kPartScreens * width_ * height_;
    long long covered = 0;
    std::size_t i = from;
    while (i < commands.size() && covered < budget) covered += CoveredPixels(commands[i++], area, only);
    return i;
}

bool GlDrawer::FinishAskingToStop() {
    const GLsync fence = gl_.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    gl_.Flush();
    bool go_on = true;
    // Asked also once the part is finished, so that a renderer faster than
    // the interval still stops between parts. A wait that cannot be made
    // ends the waiting: the frame goes on as it would in one piece.
    GLenum status = GL_TIMEOUT_EXPIRED;
    while (go_on && status == GL_TIMEOUT_EXPIRED) {
        status = gl_.ClientWaitSync(fence, 0, kStopQuestionInterval);
        go_on = !stop_requested_();
    }
    gl_.DeleteSync(fence);
    return go_on;
}

void GlDrawer::SetBlending(bool on) {
    if (blending_ == on) return;
    blending_ = on;
    if (on) {
        gl_.Enable(GL_BLEND);
    } else {
        gl_.Disable(GL_BLEND);
    }
}

void GlDrawer::MarkShownFrame() {
    fences_.MarkShownFrame();
    const IdleBatchDrawing drawing{program_, textured_location_, vertex_array_, vertex_buffer_, width_,
                                   height_};
    if (idle_batches_.AfterShownFrame(gl_, drawing)) blending_ = true;
}

void GlDrawer::ShowOffscreen(const PictureTransform& shown) {
    const int drawable_width = shown.WindowWidth();
    const int drawable_height = shown.WindowHeight();
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    if (shown.IsIdentity()) {
        gl_.BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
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
}

void GlDrawer::BuildScalingBlit(const PixelRect& area) {
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // One pixel scaled up, filtered as a scaled picture is shown. GL counts
    // rows bottom-up.
    gl_.BlitFramebuffer(0, 0, 1, 1, area.left, height_ - area.bottom, area.right, height_ - area.top,
                        GL_COLOR_BUFFER_BIT, GL_LINEAR);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void GlDrawer::BlankWindow() {
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl_.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl_.Clear(GL_COLOR_BUFFER_BIT);
    surface_->Swap();
}

void GlDrawer::ShowWindowRegion(const PixelRect& area) {
    // GL counts rows bottom-up.
    surface_->ShowRegion(area.left, height_ - area.bottom, area.right - area.left, area.bottom - area.top);
}

bool GlDrawer::CanDrawAgain(const FrameRecording& recording) const {
    for (const FrameCommand& command : recording.Commands()) {
        if (command.kind != FrameCommand::Kind::Fan || command.texture == nullptr) continue;
        const auto* texture = static_cast<const GlTexture*>(command.texture);
        if (textures_.count(texture) == 0 || texture->serial_ != command.state.texture_serial ||
            texture->version_ != command.state.texture_version) {
            return false;
        }
    }
    return true;
}

void GlDrawer::ReadPicture(DrawTarget source, FramePicture& picture) {
    picture.width = width_;
    picture.height = height_;
    picture.argb.assign(static_cast<std::size_t>(width_) * height_, 0u);
    std::vector<std::uint32_t> rows(picture.argb.size());
    // The software renderer's threads may still be drawing the frame, and
    // the read alone does not always wait for them (the frame before would
    // be read): everything given to the renderer is finished first.
    fences_.WaitForEverything();
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, Framebuffer(source));
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl_.ReadPixels(0, 0, width_, height_, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
    // GL's rows run bottom-up; the picture's top row comes first. The back
    // buffer has no alpha of its own to show.
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* source_row = &rows[static_cast<std::size_t>(height_ - 1 - y) * width_];
        std::uint32_t* target_row = &picture.argb[static_cast<std::size_t>(y) * width_];
        for (int x = 0; x < width_; ++x) target_row[x] = source_row[x] | 0xFF000000u;
    }
}

}  // namespace Fennisk
