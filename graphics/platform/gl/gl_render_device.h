#pragma once

#include <memory>

#include <fennisk/render_device.h>

namespace Fennisk {

// The drawing device on an OpenGL 3.3 context made on the host's SDL window
// (passed opaque), drawing into a width x height back buffer that is scaled
// into the window when shown. Null, with the reason on stderr, when no usable
// context can be had on that window.
std::unique_ptr<RenderDevice> CreateGlRenderDevice(void* window, int width, int height);

}  // namespace Fennisk
