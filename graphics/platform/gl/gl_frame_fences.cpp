#include "platform/gl/gl_frame_fences.h"

#include <lorquin/os/message.h>

namespace Fennisk {

GlFrameFences::~GlFrameFences() {
    if (shown_before_last_) gl_.DeleteSync(shown_before_last_);
    if (shown_last_) gl_.DeleteSync(shown_last_);
}

void GlFrameFences::MarkShownFrame() {
    // A frame shown before the one before it that nobody waited for (frames
    // shown with nothing drawn between them) is let go.
    if (shown_before_last_) gl_.DeleteSync(shown_before_last_);
    shown_before_last_ = shown_last_;
    shown_last_ = gl_.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

// The renderer may still draw the frame shown last while the next one is
// given to it: the two overlap, which a scene that takes most of a frame to
// draw needs to keep up. Only the frame before that must be finished, so at
// most one frame is drawn ahead of the screen.
void GlFrameFences::WaitForShownFrame() {
    if (!shown_before_last_) return;
    WaitFor(shown_before_last_);
    shown_before_last_ = nullptr;
}

void GlFrameFences::WaitForEverything() { WaitFor(gl_.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)); }

void GlFrameFences::WaitFor(GLsync fence) {
    constexpr GLuint64 kOneSecond = 1'000'000'000;
    GLenum status = GL_TIMEOUT_EXPIRED;
    while (status == GL_TIMEOUT_EXPIRED)
        status = gl_.ClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kOneSecond);
    // A failed wait leaves nothing to wait for: the frames go on unpaced
    // rather than stop, and the reason is told once, not at every frame.
    if (status == GL_WAIT_FAILED && !wait_failure_told_) {
        wait_failure_told_ = true;
        Lorquin::TellOnStderr("waiting for the renderer failed (OpenGL error 0x%04X); frames go on unpaced",
                              gl_.GetError());
    }
    gl_.DeleteSync(fence);
}

}  // namespace Fennisk
