#pragma once

#include <memory>

#include <fennisk/render_device.h>

#include "platform/gl/gl_surface.h"

namespace Fennisk {

// The drawing device on the OpenGL 3.3 context of `surface`, drawing into a
// width x height back buffer that is scaled into the window when shown. Null,
// with the reason on stderr, when the context lacks what the device needs.
std::unique_ptr<RenderDevice> CreateGlRenderDevice(std::unique_ptr<GlSurface> surface, int width, int height);

}  // namespace Fennisk
