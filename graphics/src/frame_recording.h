#pragma once

// One frame's drawing as a list: clears and triangle fans with the state
// each was drawn under. Two frames with equal lists give the same picture,
// so an unchanged frame need not be drawn or shown again.

#include <cstdint>
#include <optional>
#include <vector>

#include <fennisk/quad_vertex.h>
#include <fennisk/render_device.h>

#include "src/pixel_rect.h"

namespace Fennisk {

// The state a fan is drawn under. Textures are named by a serial number that
// is never reused and by the version of their contents, so a texture that
// was replaced or re-uploaded makes the frame differ.
struct FanState {
    std::uint64_t texture_serial = 0;  // 0: vertex colour alone
    std::uint32_t texture_version = 0;
    BlendFactor source = BlendFactor::SrcAlpha;
    BlendFactor destination = BlendFactor::InvSrcAlpha;
    bool sprite = false;  // clamped, linearly filtered sampling

    bool operator==(const FanState&) const = default;
};

struct FrameCommand {
    enum class Kind : std::uint8_t { Clear, Fan };
    Kind kind;
    std::uint32_t clear_argb;  // Clear
    FanState state;            // Fan
    std::uint32_t first;       // Fan: index of its first vertex
    std::uint32_t count;       // Fan: number of vertices
    const void* texture;       // Fan: the texture object to bind; not compared
    // Fan: every pixel it can touch lies inside; false when a coordinate is
    // not finite and the fan cannot be bounded.
    PixelRect bounds;
    bool bounded;

    bool SameAs(const FrameCommand& other) const;
};

class FrameRecording {
public:
    void Restart();
    void AddClear(std::uint32_t argb);
    void AddFan(const FanState& state, const void* texture, const QuadVertex* vertices, int count);

    const std::vector<FrameCommand>& Commands() const { return commands_; }
    const std::vector<QuadVertex>& Vertices() const { return vertices_; }

    // The picture of this frame is the picture of `previous`: both begin by
    // clearing the whole picture (so nothing older shows through) and hold the
    // same commands and vertices.
    bool SamePictureAs(const FrameRecording& previous) const;

    // Where the picture of this frame can differ from that of `previous`:
    // every pixel outside the rectangle went through the same draws in both.
    // Empty for the same picture; nothing when the difference cannot be
    // bounded (the frames clear differently or more than once, or a changed
    // fan has no bounds), so that the whole picture must be drawn.
    std::optional<PixelRect> ChangedAreaSince(const FrameRecording& previous) const;

private:
    // The fan at `index` draws what the fan of `other` at `other_index` draws.
    bool SameFan(std::size_t index, const FrameRecording& other, std::size_t other_index) const;

    std::vector<FrameCommand> commands_;
    std::vector<QuadVertex> vertices_;
};

}  // namespace Fennisk
