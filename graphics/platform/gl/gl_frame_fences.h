#pragma once

// The fence behind each frame shown, and the waits on them that keep the
// renderer at most one frame ahead of the screen.

#include "platform/gl/gl_functions.h"

namespace Fennisk {

class GlFrameFences {
public:
    // `gl` outlives the fences; its context is current at every call.
    explicit GlFrameFences(const GlFunctions& gl) : gl_(gl) {}
    GlFrameFences(const GlFrameFences&) = delete;
    GlFrameFences& operator=(const GlFrameFences&) = delete;
    ~GlFrameFences();

    // Sets a fence behind the frame just shown.
    void MarkShownFrame();
    // Returns once the renderer has finished every marked frame but the last
    // one (at once when there is none).
    void WaitForShownFrame();
    // Returns once the renderer has finished everything given to it.
    void WaitForEverything();

private:
    // Waits until the renderer has finished everything before `fence`, and
    // deletes it.
    void WaitFor(GLsync fence);

    const GlFunctions& gl_;
    // Finished when the renderer is done with the frame shown before the
    // last one, and with the last one.
    GLsync shown_before_last_ = nullptr;
    GLsync shown_last_ = nullptr;
    bool wait_failure_told_ = false;
};

}  // namespace Fennisk
