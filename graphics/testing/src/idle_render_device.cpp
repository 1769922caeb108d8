/*
 * Gives the idle device textures that hold only a size, and stores the bound texture, vertex
 * format and last vertex x in volatile fields so these calls stay in the measured work.
 */
#include <fennisk/testing/idle_render_device.h>

namespace Fennisk::Testing {

std::unique_ptr<DeviceTexture> IdleRenderDevice::CreateTexture(int width, int height, TextureFormat) {
    return std::make_unique<IdleTexture>(width, height);
}

void IdleRenderDevice::SetTexture(const DeviceTexture* texture) { texture_ = texture; }

void IdleRenderDevice::SetVertexFormat(std::uint32_t format) { vertex_format_ = format; }

void IdleRenderDevice::DrawTriangleFan(const QuadVertex* vertices, int count) {
    // The count check guards the read of the last vertex; an empty fan changes nothing.
    if (count > 0) last_x_ = vertices[count - 1].x;
}

void IdleRenderDevice::DrawTriangleFan(const FlatVertex* vertices, int count) {
    if (count > 0) last_x_ = vertices[count - 1].x;
}

}  // namespace Fennisk::Testing
