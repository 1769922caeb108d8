#pragma once

#include <cstdint>

#include <fennisk/render_device.h>

#include "platform/gl/gl_functions.h"

namespace Fennisk {

class GlDrawer;
class GlRenderDevice;

// A texture name of the device. Deleting it is safe also after its device
// is gone: the drawer deletes the names of all its textures first. The
// drawer owns what the texture is on the GL side; the device sees which
// scene drew with it and which contents it had.
class GlTexture final : public DeviceTexture {
public:
    GlTexture(GlRenderDevice& device, GLuint name, int width, int height, std::uint64_t serial)
        : device_(&device), name_(name), width_(width), height_(height), serial_(serial) {}
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;
    ~GlTexture() override;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Upload(const std::uint32_t* argb, int pitch) override;

    // The texture's identity and the contents it has: a recorded draw that
    // names both can be drawn again the same.
    std::uint64_t Serial() const { return serial_; }
    std::uint32_t Version() const { return version_; }
    // Every texel of the contents reads with alpha 1.
    bool ReadsOpaque() const { return opaque_; }
    // The last scene that drew with it.
    std::uint64_t LastScene() const { return last_scene_; }
    void DrawnInScene(std::uint64_t scene) { last_scene_ = scene; }

private:
    friend class GlDrawer;

    GlRenderDevice* device_;  // null once the device is gone
    GLuint name_;
    int width_;
    int height_;
    std::uint64_t serial_;
    std::uint32_t version_ = 0;
    bool has_contents_ = false;     // uploaded, or cleared: the storage has been written
    bool alpha_ignored_ = false;    // a format without alpha: every texel reads opaque
    bool opaque_ = false;           // every texel of the contents reads with alpha 1
    std::uint64_t last_scene_ = 0;  // the last scene that drew with it
};

}  // namespace Fennisk
