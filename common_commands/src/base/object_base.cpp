/*
 * Draws any object from its virtual queries alone: nothing at alpha 0, one texture cell through
 * DrawPoly when GetTexture gives a texture, otherwise a flat rectangle sent to the host's render
 * device. The defaults below describe an opaque white object at the origin, unscaled, with cell 0
 * and no texture, whose size falls back to the host's screen.
 */
#include "base/object_base.h"

#include <fennisk/quad_vertex.h>
#include <fennisk/render_device.h>
#include <fennisk/set_request.h>
#include <fennisk/vyn_texture.h>
#include <quenmoor_host/request_answers.h>

#include "base/screen_size.h"

namespace Pirrelt {

namespace {

// Asked afresh on each call; null when the host has no device to give.
Fennisk::RenderDevice* Device() { return AskHost<REQUEST_DEVICE>(Fennisk::InstalledRequest()); }

}  // namespace

bool ObjectBase::Update() { return false; }

void ObjectBase::Draw() {
    const std::uint8_t alpha = GetAlpha();
    if (alpha == 0) return;
    Fennisk::vynTexture* texture = GetTexture();
    if (texture != nullptr) {
        // A texture that holds no picture draws nothing rather than falling back to the flat
        // rectangle.
        if (!texture->texture) return;
        const Vector2 pos = GetPos();
        const Vector2 scale = GetScale();
        // Alpha 128 over the white default tint gives the vertex colour 0x80FFFFFF.
        texture->DrawPoly(pos, scale, GetImage(), VertexColour(alpha, GetColor()));
        return;
    }
    const Vector2 pos = GetPos();
    const Vector2 scale = GetScale();
    const Vector2 size = GetSize();
    // A RectObject sized 50 x 50 at scale 2 covers 100 x 100 pixels from its position.
    DrawFlatRect(pos, scale.x * size.x, scale.y * size.y, VertexColour(alpha, GetColor()));
}

void ObjectBase::DrawFlatRect(const Vector2& pos, float width, float height, std::uint32_t colour) {
    // Bottom-left, top-left, top-right, bottom-right: the order of every quad.
    const Fennisk::FlatVertex vertices[4] = {
        {pos.x, pos.y + height, 0.0f, 1.0f, colour},
        {pos.x, pos.y, 0.0f, 1.0f, colour},
        {pos.x + width, pos.y, 0.0f, 1.0f, colour},
        {pos.x + width, pos.y + height, 0.0f, 1.0f, colour},
    };
    // The libraries keep no device of their own: the host is asked each time,
    // and a host with no device to give draws nothing.
    Fennisk::RenderDevice* device = Device();
    if (device == nullptr) return;
    device->SetTexture(nullptr);
    device->SetVertexFormat(Fennisk::VERTEX_FORMAT_FLAT);
    device->DrawTriangleFan(vertices, 4);
    // Every other draw of the frame relies on the textured format.
    device->SetVertexFormat(Fennisk::VERTEX_FORMAT_TEXTURED);
}

bool ObjectBase::Decode(char*, Lorquin::vynDecode&) { return false; }

Vector2 ObjectBase::GetPos() { return {0.0f, 0.0f}; }

Vector2 ObjectBase::GetScale() { return {1.0f, 1.0f}; }

std::uint8_t ObjectBase::GetAlpha() { return 255; }

int ObjectBase::GetImage() { return 0; }

Fennisk::vynTexture* ObjectBase::GetTexture() { return nullptr; }

Vector2 ObjectBase::GetSize() {
    const Vector2 scale = GetScale();
    // A 64 x 64 cell at scale 2 reports 128 x 128; without a texture, a host that answers nothing
    // gives 0 x 0.
    if (Fennisk::vynTexture* texture = GetTexture()) {
        return {static_cast<float>(texture->width) * scale.x, static_cast<float>(texture->height) * scale.y};
    }
    const Vector2 screen = HostScreenSize();
    return {screen.x * scale.x, screen.y * scale.y};
}

std::uint32_t ObjectBase::GetColor() { return 0xFFFFFF; }

}  // namespace Pirrelt
