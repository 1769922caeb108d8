#include "platform/gl/gl_idle_batches.h"

#include <fennisk/render_device.h>

#include <vector>

#include "platform/gl/gl_colour_target.h"

namespace Fennisk {

// Mesa's software renderer hands each batch of draw calls to its threads
// with a reference to every texture the batch reads, and drops those
// references only when it takes the batch up again for new work. It always
// takes the first free batch, so batches it made while earlier ones were
// still being drawn sit idle, and the textures they read stay allocated
// after the game deleted them: 200 deleted text objects kept some 170 MB.
// Here every batch is taken up once: a slow batch keeps the first one busy
// while a short one is handed over for each of the others. The work goes to
// a small target of its own; the window and the picture are untouched.
bool IdleBatchRelease::AfterShownFrame(const GlFunctions& gl, const IdleBatchDrawing& drawing) {
    if (deleted_since_release_ < kDeletedBeforeRelease) return false;
    deleted_since_release_ = 0;
    constexpr int kTargetSide = 64;  // one tile of the renderer: one thread draws the slow batch
    // About 15 ms of blending on that thread, twice what handing over the
    // short batches takes; the renderer keeps at most 64 batches.
    constexpr int kSlowBatchFans = 600;
    constexpr int kShortBatches = 63;
    GLint drawn_into = 0;
    GLint read_from = 0;
    gl.GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn_into);
    gl.GetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_from);
    GLuint colour = 0;
    GLuint target = 0;
    MakeColourTarget(gl, kTargetSide, kTargetSide, colour, target);
    gl.Viewport(0, 0, kTargetSide, kTargetSide);
    gl.Disable(GL_SCISSOR_TEST);
    gl.UseProgram(drawing.program);
    gl.Uniform1i(drawing.textured_location, 0);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    // The slow batch is slow because every fan is blended: after fans that
    // cover opaquely the drawer has blending off.
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.BindVertexArray(drawing.vertex_array);
    gl.BindBuffer(GL_ARRAY_BUFFER, drawing.vertex_buffer);
    // The whole picture's corners: the whole viewport.
    const float right = static_cast<float>(drawing.picture_width);
    const float bottom = static_cast<float>(drawing.picture_height);
    const QuadVertex corners[4] = {{0, 0, 0, 1, 0x01000000u, 0, 0},
                                   {right, 0, 0, 1, 0x01000000u, 0, 0},
                                   {right, bottom, 0, 1, 0x01000000u, 0, 0},
                                   {0, bottom, 0, 1, 0x01000000u, 0, 0}};
    gl.BufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STREAM_DRAW);
    const std::vector<GLint> firsts(kSlowBatchFans, 0);
    const std::vector<GLsizei> counts(kSlowBatchFans, 4);
    gl.MultiDrawArrays(GL_TRIANGLE_FAN, firsts.data(), counts.data(), kSlowBatchFans);
    gl.Flush();
    for (int batch = 0; batch < kShortBatches; ++batch) {
        gl.MultiDrawArrays(GL_TRIANGLE_FAN, firsts.data(), counts.data(), 1);
        gl.Flush();
    }
    // Not waited for: the renderer keeps the target until its batches are done.
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn_into));
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read_from));
    gl.DeleteFramebuffers(1, &target);
    gl.DeleteRenderbuffers(1, &colour);
    gl.Viewport(0, 0, drawing.picture_width, drawing.picture_height);
    return true;
}

}  // namespace Fennisk
