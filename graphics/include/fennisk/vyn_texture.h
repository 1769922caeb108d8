#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <fennisk/render_device.h>
#include <fennisk/vector2.h>
#include <fennisk/fennisk_export.h>
#include <lorquin/memory_budget.h>

namespace Fennisk {

// The CPU copy of a texture's pixels while it is locked: `height` rows of
// `width` ARGB pixels, rows `pitch` pixels apart. Kept between locks, so what
// was drawn stays until cleared.
struct SurfacePixels {
    std::uint32_t* pixels;
    int width;
    int height;
    int pitch;
};

// An image turned into a device texture, drawn as a pre-transformed quad:
// the whole image, or one cell of a grid of width x height cells. Every call
// fetches the device through REQUEST_DEVICE.
class FENNISK_API vynTexture {
public:
    int width = 0;       // draw width: the image width after a load; callers may set a cell size
    int height = 0;      // draw height, likewise
    int tex_width = 0;   // texture width, a power of two 2..1024
    int tex_height = 0;  // texture height, likewise
    std::unique_ptr<DeviceTexture> texture;  // null while there is no picture

    vynTexture() = default;
    // A copy takes the sizes only; the texture has one owner.
    vynTexture(const vynTexture& other);
    vynTexture& operator=(const vynTexture& other);
    vynTexture(vynTexture&& other) noexcept;
    vynTexture& operator=(vynTexture&& other) noexcept;
    ~vynTexture();

    // Reads the whole file (a script path in CP932, '\' allowed) and loads it
    // with LoadImageFromMemory. False only when the file cannot be opened (a
    // message shows its name) or read; a file that cannot be decoded still
    // gives true, with no texture.
    bool LoadImageA(const char* file);

    // The largest picture file LoadImageA reads (the largest picture, 32
    // bits a pixel, plus room for any header); a file or archive entry past
    // it is no picture that could be accepted, so it need not be read.
    static std::uint64_t LargestImageFileBytes();

    // Decodes BMP, PNG, DDS or TGA data of exactly `size` bytes; `name` picks
    // the size reader by its extension. The old texture is released first.
    // False for an extension not supported (message) or a header that cannot
    // be read; true otherwise, with `texture` null when decoding failed or
    // when the memory budget cannot hold the texture (message).
    bool LoadImageFromMemory(const char* name, const char* data, std::size_t size);

    // An empty texture of power-of-two size (each side at most 1024); draw size
    // width x height. True when the device made it; false also when the
    // memory budget cannot hold it (the caller says what was refused).
    bool CreateTexture(unsigned width, unsigned height, TextureFormat format);

    // Binds the texture to stage 0.
    void set();

    // The whole image, unscaled, top-left corner at `pos`.
    void DrawPoly(const Vector2& pos, std::uint32_t colour);
    // Cell `cell` of the grid, scaled by `scale` about the centre of the
    // unscaled cell box at `pos`. Nothing is drawn without a texture, or when
    // the cell size does not fit the texture (0, negative, or wider).
    void DrawPoly(const Vector2& pos, const Vector2& scale, int cell, std::uint32_t colour);

    // CPU access to the pixels (text surfaces): false without a texture, or
    // when the memory budget cannot hold the CPU copy. UnlockSurface uploads
    // what was drawn.
    bool LockSurface(SurfacePixels& surface);
    void UnlockSurface();

    // Drops the texture and its CPU copy ("clear"), giving their memory and
    // their share of the budget back.
    void ReleaseTexture();

private:
    std::vector<std::uint32_t> surface_;
    Lorquin::MemoryShare texture_share_;
    Lorquin::MemoryShare surface_share_;
};

}  // namespace Fennisk
