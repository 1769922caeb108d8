#pragma once

// Makes Mesa's software renderer let go of textures the game deleted that
// idle batches of its work still hold.

#include <cstdint>

#include "platform/gl/gl_functions.h"

namespace Fennisk {

// What the release draws with: the drawer's program and vertex array, and
// the size of its pictures.
struct IdleBatchDrawing {
    GLuint program;
    GLint textured_location;
    GLuint vertex_array;
    GLuint vertex_buffer;
    int picture_width;
    int picture_height;
};

class IdleBatchRelease {
public:
    // Texture storage of `bytes` was deleted.
    void Deleted(std::uint64_t bytes) { deleted_since_release_ += bytes; }
    // After a frame is shown: takes up each idle batch once when enough was
    // deleted since the last time, and then says so. Sets every state it
    // draws with, and leaves blending on, the framebuffers bound as they were
    // and the viewport at the picture's size.
    bool AfterShownFrame(const GlFunctions& gl, const IdleBatchDrawing& drawing);

private:
    // Texture storage deleted before the renderer is made to let go of what
    // it still holds: as much as the player keeps free for reuse.
    static constexpr std::uint64_t kDeletedBeforeRelease = 64ull * 1024 * 1024;

    std::uint64_t deleted_since_release_ = 0;  // bytes of texture storage
};

}  // namespace Fennisk
