#pragma once

#include <functional>
#include <memory>
#include <string>

#include <fennisk/render_device.h>

#include "platform/gl/gl_surface.h"

namespace Fennisk {

// An OpenGL 3.3 context on the host's SDL window (passed opaque). The
// context versions are tried in order, and each one that reaches 3.3 is
// offered to `usable` while current, which says why when it refuses; the
// first it accepts is kept. Null when none can be had; `why` then holds why
// each attempt failed, for the caller to say once.
std::unique_ptr<GlSurface>
CreateSdlGlSurface(void* window, const std::function<bool(const GlSurface&, std::string&)>& usable,
                   std::string& why);

// The drawing device on the host's SDL window (passed opaque): a surface
// whose context has every entry point the device uses. Null when no usable
// context can be had on that window, with the reason in `why` (a failure
// after the context was made, such as a shader the driver refuses, is said
// on stderr where it happens, and `why` stays empty).
std::unique_ptr<RenderDevice> CreateWindowRenderDevice(void* window, int width, int height, std::string& why);

}  // namespace Fennisk
