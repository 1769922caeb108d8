#pragma once

#include "platform/gl/gl_functions.h"

namespace Fennisk {

// A new width x height RGBA colour renderbuffer and a framebuffer drawing
// into it, bound.
inline void MakeColourTarget(const GlFunctions& gl, int width, int height, GLuint& colour,
                             GLuint& framebuffer) {
    gl.GenRenderbuffers(1, &colour);
    gl.BindRenderbuffer(GL_RENDERBUFFER, colour);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl.GenFramebuffers(1, &framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
}

}  // namespace Fennisk
