#pragma once

#include <cstdint>

namespace Fennisk {

// Vertex formats the drawing code selects. The numbers are the format codes
// the modules already pass around: a pre-transformed position with diffuse
// colour and one texture coordinate pair, or without the texture coordinates.
enum VertexFormat : std::uint32_t {
    VERTEX_FORMAT_TEXTURED = 0x144,  // QuadVertex
    VERTEX_FORMAT_FLAT = 0x44,       // FlatVertex
};

// A pre-transformed, textured vertex: x and y are window pixels of the
// 640 x 480 back buffer (top-left origin), z is 0 and rhw 1.0, diffuse is
// ARGB. 28 bytes, the stride every textured fan is drawn with.
struct QuadVertex {
    float x;
    float y;
    float z;
    float rhw;
    std::uint32_t diffuse;
    float u;
    float v;
};
static_assert(sizeof(QuadVertex) == 28);

// A pre-transformed vertex without texture coordinates (flat rectangles).
// 20 bytes.
struct FlatVertex {
    float x;
    float y;
    float z;
    float rhw;
    std::uint32_t diffuse;
};
static_assert(sizeof(FlatVertex) == 20);

// Texture coordinates of a rectangle: left u, right u, top v, bottom v, each
// 0..1 over the whole texture. Deliberately left uninitialised, like the
// vertices: it is always filled before use.
struct UvRect {
    float left;
    float right;
    float top;
    float bottom;
};

}  // namespace Fennisk
