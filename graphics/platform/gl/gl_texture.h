#pragma once

#include <cstdint>

#include <fennisk/render_device.h>

#include "platform/gl/gl_functions.h"

namespace Fennisk {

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

    GlRenderDevice* device_;  // null once the device is gone
    GLuint name_;
    int width_;
    int height_;
    std::uint64_t serial_;
    std::uint32_t version_ = 0;
    bool alpha_ignored_ = false;    // a format without alpha: every texel reads opaque
    bool opaque_ = false;           // every texel of the contents reads with alpha 1
    std::uint64_t last_scene_ = 0;  // the last scene that drew with it
};

}  // namespace Fennisk
