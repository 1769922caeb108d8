/*
 * Keeps the OpenGL entry points in one list that is expanded twice: once into the pointer members
 * of GlFunctions, and once into the lookups in Load, so the members and the names looked up cannot
 * drift apart. A caller builds a GlFunctions, has the surface's context made, calls Load, and only
 * then calls through the members. The drawer, the frame fences and the idle-batch release all
 * reach OpenGL this way. Each member is named as the OpenGL function without its gl prefix, so
 * gl.Clear calls glClear.
 */
#pragma once

// The OpenGL 3.3 core entry points the device uses, looked up through the
// surface once the context exists (no link-time dependency on a GL library,
// which keeps GLX and EGL contexts alike).

#include <GL/glcorearb.h>

#include <string>

#include "platform/gl/gl_surface.h"

namespace Fennisk {

// Each X(type, name) entry pairs a pointer typedef from glcorearb.h with the function name minus
// its gl prefix, and the macro passed as X is applied to every entry in list order. Adding an
// OpenGL call means adding one entry, and the member and its lookup follow: X(PFNGLCLEARPROC,
// Clear) becomes the member PFNGLCLEARPROC Clear and the lookup of "glClear". The name must match
// the OpenGL spelling after the prefix, or the lookup finds nothing and Load fails. Every line but
// the last ends in a backslash, so a new last entry needs one added to the line before it.
#define FENNISK_GL_FUNCTIONS(X)                                                                              \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                                                     \
    X(PFNGLGETSTRINGPROC, GetString)                                                                         \
    X(PFNGLGETERRORPROC, GetError)                                                                           \
    X(PFNGLVIEWPORTPROC, Viewport)                                                                           \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                                                       \
    X(PFNGLCLEARPROC, Clear)                                                                                 \
    X(PFNGLSCISSORPROC, Scissor)                                                                             \
    X(PFNGLENABLEPROC, Enable)                                                                               \
    X(PFNGLDISABLEPROC, Disable)                                                                             \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                                                                         \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                                                     \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                                               \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                                                     \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                                       \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                                                                 \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                                                 \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                                                     \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                                                 \
    X(PFNGLCREATESHADERPROC, CreateShader)                                                                   \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                                   \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                                                 \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                                     \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                                           \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                                                   \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                                 \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                                                   \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                                                       \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                                     \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                                   \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                                         \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                                                 \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                                                       \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                                       \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                                                         \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                                                         \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                                             \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                                       \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                                             \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                                                       \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                                                 \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                                                       \
    X(PFNGLBUFFERDATAPROC, BufferData)                                                                       \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                                     \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                             \
    X(PFNGLMULTIDRAWARRAYSPROC, MultiDrawArrays)                                                             \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                                             \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                                       \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                                             \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                                             \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                                               \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                                                           \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                                                     \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                                                           \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                                                     \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                                                             \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                                                       \
    X(PFNGLFLUSHPROC, Flush)                                                                                 \
    X(PFNGLFENCESYNCPROC, FenceSync)                                                                         \
    X(PFNGLCLIENTWAITSYNCPROC, ClientWaitSync)                                                               \
    X(PFNGLDELETESYNCPROC, DeleteSync)                                                                       \
    X(PFNGLGENSAMPLERSPROC, GenSamplers)                                                                     \
    X(PFNGLDELETESAMPLERSPROC, DeleteSamplers)                                                               \
    X(PFNGLBINDSAMPLERPROC, BindSampler)                                                                     \
    X(PFNGLSAMPLERPARAMETERIPROC, SamplerParameteri)

// A plain table of function pointers with no context of its own: copying it copies the pointers,
// which is how GlDrawer keeps its copy while GlFrameFences keeps a reference. Calls through the
// pointers need the context they were looked up in to be current.
struct GlFunctions {
// Each entry becomes a member of its typedef, null until Load assigns it. A Load that returns
// false leaves the found pointers set and the missing ones null, so the table is complete only
// after Load returns true.
#define FENNISK_GL_MEMBER(type, name) type name = nullptr;
    FENNISK_GL_FUNCTIONS(FENNISK_GL_MEMBER)
#undef FENNISK_GL_MEMBER

    // Looks every entry point up in the surface's context; false when one is
    // missing, with the missing names in `why` when given, else on stderr.
    bool Load(const GlSurface& surface, std::string* why = nullptr);
};

}  // namespace Fennisk
