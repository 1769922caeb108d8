#pragma once

#include <cstdint>

#include <fennisk/vector2.h>
#include <lorquin/vyn_default.h>

namespace Fennisk {
class vynTexture;
}

namespace Pirrelt {

using Fennisk::Vector2;

// The common base of every object class of the plug-in. It describes how an
// object looks through seven queries and draws any object from them alone:
// a textured object as one cell of its texture, an object without a texture
// as a flat rectangle. Derived classes mostly answer the queries and keep
// the drawing. The queries are always called virtually, so an override in a
// derived class reaches the inherited Draw, GetSize and button code.
class ObjectBase : public Lorquin::vynDefault {
public:
    ObjectBase() = default;
    ~ObjectBase() override = default;

    // Not busy.
    bool Update() override;
    // Nothing while the alpha is 0 or the texture holds no picture;
    // otherwise the cell that GetImage names, or the flat rectangle.
    void Draw() override;
    // Takes no statement.
    bool Decode(char* word, Lorquin::vynDecode& script) override;

    // Top-left corner on the screen in pixels, before scaling.
    virtual Vector2 GetPos();
    // Scale factors.
    virtual Vector2 GetScale();
    // 0 transparent to 255 opaque.
    virtual std::uint8_t GetAlpha();
    // Cell number within the texture.
    virtual int GetImage();
    // The texture to draw, or null for a flat rectangle.
    virtual Fennisk::vynTexture* GetTexture();
    // Size for drawing and hit tests: the cell size times the scale with a
    // texture, the screen size times the scale without one.
    virtual Vector2 GetSize();
    // Tint as 0x00RRGGBB.
    virtual std::uint32_t GetColor();

protected:
    // The untextured rectangle: from `pos`, `width` to the right and
    // `height` downwards, in `colour` (ARGB). Leaves the device with the
    // textured vertex format and no texture bound.
    static void DrawFlatRect(const Vector2& pos, float width, float height, std::uint32_t colour);
};

// The vertex colour of a draw: the alpha in the top byte over the tint.
inline std::uint32_t VertexColour(std::uint8_t alpha, std::uint32_t colour) {
    return static_cast<std::uint32_t>(alpha) << 24 | colour;
}

}  // namespace Pirrelt
