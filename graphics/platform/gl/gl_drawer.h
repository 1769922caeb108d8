#pragma once

// Draws, shows and reads back pictures on an OpenGL 3.3 context exactly as
// the presenter tells it: the shaders and vertex array, the samplers, the
// off-screen picture, the textures, the recorded draw commands, the blits
// and swaps into the window and the read-back. The fences behind the frames
// shown (gl_frame_fences.h) and making the renderer let go of deleted
// textures (gl_idle_batches.h) are its parts. It decides nothing about what
// to draw or when.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/gl/gl_frame_fences.h"
#include "platform/gl/gl_functions.h"
#include "platform/gl/gl_idle_batches.h"
#include "platform/gl/gl_surface.h"
#include "platform/gl/gl_texture.h"
#include "src/frame_drawer.h"

namespace Fennisk {

class GlDrawer final : public FrameDrawer {
public:
    // Draws width x height pictures on the context of `surface`, whose entry
    // points `gl` holds.
    GlDrawer(std::unique_ptr<GlSurface> surface, const GlFunctions& gl, int width, int height);
    GlDrawer(const GlDrawer&) = delete;
    GlDrawer& operator=(const GlDrawer&) = delete;
    ~GlDrawer() override;

    // Builds the shaders, buffers, samplers and the off-screen picture; false,
    // with the reason on stderr, when the context cannot give them.
    bool Initialise();
    GlSurface& Surface() { return *surface_; }

    // A texture of `owner` whose storage is not written yet: its contents
    // follow, or are made transparent once it is drawn with before that.
    // Null when the context refuses it.
    std::unique_ptr<GlTexture> CreateTexture(GlRenderDevice& owner, int width, int height,
                                             TextureFormat format);
    // The drawer's texture `texture` is, or null when it is none of its own.
    GlTexture* Find(const DeviceTexture* texture) const;
    void UploadTexture(GlTexture& texture, const std::uint32_t* argb, int pitch);
    // Makes a texture never uploaded transparent, before it is drawn with.
    void GiveContents(GlTexture& texture);
    void DeleteTexture(GlTexture& texture);

    SurfaceSize WindowSize() const override { return surface_->DrawableSize(); }
    bool WindowKeepsFullColour() const override { return window_keeps_full_colour_; }
    bool WindowShowsRegions() const override { return surface_->CanShowRegion(); }
    bool WindowKeepsBackBuffer() const override { return surface_->KeepsBackBufferAcrossSwap(); }
    void MakeCurrent() override { surface_->MakeCurrent(); }
    void BlankWindow() override;
    bool Draw(const FrameRecording& recording, std::size_t from, DrawTarget target,
              const PixelRect* only) override;
    void AskWhileDrawing(std::function<bool()> stop_requested) {
        stop_requested_ = std::move(stop_requested);
    }
    void ShowOffscreen(const PictureTransform& shown) override;
    void BuildScalingBlit(const PixelRect& area) override;
    void SwapWindow() override { surface_->Swap(); }
    void ShowWindowRegion(const PixelRect& area) override;
    void FinishDrawing() override { gl_.Flush(); }
    void MarkShownFrame() override;
    void WaitForShownFrame() override { fences_.WaitForShownFrame(); }
    bool CanDrawAgain(const FrameRecording& recording) const override;
    void ReadPicture(DrawTarget source, FramePicture& picture) override;
    bool SwitchPresentation(bool windowed) override {
        return surface_->SwitchPresentation(windowed, width_, height_);
    }

private:
    GLuint Framebuffer(DrawTarget target) const { return target == DrawTarget::Window ? 0 : framebuffer_; }
    void ApplyState(const FrameCommand& command, bool texel_exact, bool opaque);
    // Draws commands[from, end) of `recording`, skipping the fans outside
    // `only`.
    void DrawCommands(const FrameRecording& recording, std::size_t from, std::size_t end,
                      const PixelRect* only);
    // Where a long frame ends its next part: past about kPartScreens
    // pictures' worth of pixels from `from`, or at the end.
    std::size_t EndOfPart(const FrameRecording& recording, std::size_t from, const PixelRect& area,
                          const PixelRect* only) const;
    // Waits for the renderer to finish what it was given, asking the stop
    // question between short waits; false when it said stop.
    bool FinishAskingToStop();
    void SetBlending(bool on);

    std::unique_ptr<GlSurface> surface_;  // declared first: its context is destroyed last
    GlFunctions gl_;
    int width_;
    int height_;
    bool window_keeps_full_colour_ = false;

    GLuint program_ = 0;
    GLint half_size_location_ = -1;
    GLint textured_location_ = -1;
    GLint texture_location_ = -1;
    GLuint vertex_array_ = 0;
    GLuint vertex_buffer_ = 0;
    GLuint framebuffer_ = 0;  // the off-screen picture
    GLuint colour_buffer_ = 0;
    GLuint wrap_sampler_ = 0;   // outside the sprite bracket: wrapped, unfiltered
    GLuint clamp_sampler_ = 0;  // inside: clamped, linear
    GLuint exact_sampler_ = 0;  // inside, for texel-exact fans: clamped, nearest
    bool blending_ = true;      // off while fans that cover opaquely are drawn

    // Every texture of the drawer, found by the address a draw names.
    std::unordered_map<const GlTexture*, GlTexture*> textures_;
    std::uint64_t next_texture_serial_ = 1;

    std::function<bool()> stop_requested_;  // empty: every frame is drawn whole at once

    GlFrameFences fences_;
    IdleBatchRelease idle_batches_;

    std::vector<GLint> run_firsts_;
    std::vector<GLsizei> run_counts_;
};

}  // namespace Fennisk
