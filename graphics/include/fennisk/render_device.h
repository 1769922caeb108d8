#pragma once

// The drawing device every module draws through: a small task-level
// interface (bind a texture, pick the vertex format and the blend factors,
// draw a triangle fan of pre-transformed vertices, frame bracket, present,
// read the picture back). The library implements it on OpenGL; tests use the
// recording fake of fennisk_testing. No platform type appears here.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fennisk/quad_vertex.h>
#include <fennisk/fennisk_export.h>

namespace Fennisk {

// Blend factors of the pairs the drawing code uses: SrcAlpha/InvSrcAlpha (the
// fixed state), Zero/InvSrcColor (darken), One/One (add), SrcAlpha/One.
enum class BlendFactor : std::uint8_t {
    Zero,
    One,
    SrcAlpha,
    InvSrcAlpha,
    InvSrcColor,
};

// Pixel formats a texture can be created in. Pixels always travel as 32-bit
// ARGB; a format without alpha reads as opaque when drawn.
enum TextureFormat : std::uint32_t {
    TEXTURE_FORMAT_A8R8G8B8 = 21,
    TEXTURE_FORMAT_X1R5G5B5 = 24,
};

// A texture living on the device. Contents survive a device Reset
// (windowed / full-screen switch). Destroying it is always safe, also after
// the device that made it is gone.
class FENNISK_API DeviceTexture {
public:
    virtual ~DeviceTexture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Replaces the whole contents: Height() rows of Width() ARGB pixels, rows
    // `pitch` pixels apart (pitch >= Width()).
    virtual void Upload(const std::uint32_t* argb, int pitch) = 0;
};

// A picture read back from the device: width x height ARGB pixels, top row
// first, alpha always 0xFF.
struct FramePicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;

    std::uint32_t At(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
};

class FENNISK_API RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // The fixed states all drawing relies on: texture colour and alpha times
    // vertex colour and alpha, blending SrcAlpha/InvSrcAlpha, no depth test,
    // no culling, no alpha test, wrapped addressing outside the sprite bracket.
    virtual void InitState() = 0;

    // An empty (transparent black) texture; null when the device refuses it.
    virtual std::unique_ptr<DeviceTexture> CreateTexture(int width, int height, TextureFormat format) = 0;

    // Texture stage 0; null unbinds. The texture must stay alive while bound.
    virtual void SetTexture(const DeviceTexture* texture) = 0;
    // VERTEX_FORMAT_TEXTURED (0x144) or VERTEX_FORMAT_FLAT (0x44).
    virtual void SetVertexFormat(std::uint32_t format) = 0;
    virtual void SetBlend(BlendFactor source, BlendFactor destination) = 0;

    // A triangle fan of `count` vertices (count - 2 triangles) in window
    // pixels. Textured vertices show texture colour times vertex colour while a
    // texture is bound, vertex colour alone otherwise; flat vertices always
    // show their colour alone. Draws outside BeginScene/EndScene are ignored.
    virtual void DrawTriangleFan(const QuadVertex* vertices, int count) = 0;
    virtual void DrawTriangleFan(const FlatVertex* vertices, int count) = 0;

    // One frame: BeginScene, Clear, BeginSprite, draws, EndSprite, EndScene,
    // Present. BeginScene false: no usable device, skip the frame.
    virtual bool BeginScene() = 0;
    virtual void Clear(std::uint32_t argb) = 0;
    // Between these two, textures are sampled with clamped addressing and
    // linear filtering.
    virtual void BeginSprite() = 0;
    virtual void EndSprite() = 0;
    virtual void EndScene() = 0;
    // Shows the frame. A frame identical to the previous one (same draws,
    // states, textures and texture contents) is not drawn or shown again: the
    // picture on screen is already right.
    virtual void Present() = 0;
    // While held, Present draws the frame completely but leaves it unshown
    // until ShowHeldFrame. A game loop that calls ShowHeldFrame when its frame
    // clock ticks gets frames on screen at even intervals however long each
    // took to draw, as a display's vertical retrace gives them. A held frame
    // is shown at the latest when the next one starts drawing. Not held by
    // default; devices without a screen ignore both.
    virtual void HoldPresentedFrames(bool hold) { (void)hold; }
    virtual void ShowHeldFrame() {}
    // Work put off so as not to delay the first picture, for a game loop to
    // call after a frame is presented, in time it would otherwise sleep.
    // It changes nothing the frames show.
    virtual void UseSpareTime() {}
    // Asked now and then while a frame that covers very many pixels is
    // drawn: a yes abandons the frame, which is then not shown (the next is
    // drawn whole), so that a program told to end need not wait for a
    // picture no one will see. Without a question every frame is drawn whole.
    virtual void AskWhileDrawing(std::function<bool()> stop_requested) { (void)stop_requested; }

    // Switches between windowed (centred, client area the back-buffer size)
    // and full-screen presentation. Textures survive. On failure the old mode
    // stays and the result is false.
    virtual bool Reset(bool windowed) = 0;

    // The picture shown by the last Present (also when that frame was
    // unchanged and therefore not drawn again), at back-buffer size (640 x 480).
    // False before the first Present; false too when the picture can no
    // longer be read, and then `why`, when given, receives the reason.
    virtual bool ReadPresentedFrame(FramePicture& picture, std::string* why = nullptr) = 0;
};

}  // namespace Fennisk
