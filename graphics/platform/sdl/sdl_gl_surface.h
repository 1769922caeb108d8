#pragma once

#include <functional>
#include <memory>

#include <fennisk/render_device.h>

#include "platform/gl/gl_surface.h"

namespace Fennisk {

// An OpenGL 3.3 context on the host's SDL window (passed opaque). The
// context versions are tried in order, and each one that reaches 3.3 is
// offered to `usable` while current; the first it accepts is kept. Null,
// with the reason on stderr, when none can be had.
std::unique_ptr<GlSurface> CreateSdlGlSurface(void* window,
                                              const std::function<bool(const GlSurface&)>& usable);

// The drawing device on the host's SDL window (passed opaque): a surface
// whose context has every entry point the device uses. Null, with the reason
// on stderr, when no usable context can be had on that window.
std::unique_ptr<RenderDevice> CreateWindowRenderDevice(void* window, int width, int height);

}  // namespace Fennisk
