/*
 * Provides a test surface with a real SDL OpenGL 3.3 core context that logs what the renderer does
 * into a FakeSurfaceLog. ProcAddress hands out wrappers for four GL entry points, and each wrapper
 * appends a letter to renderer_calls around the real call. Swap and ShowRegion log S, and
 * presentation switches are logged too. The wrappers reach the log and real entry points through
 * file-level globals, so only the most recently built surface records.
 */
#include "tests/platform/fake_gl_surface.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <GL/glcorearb.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include <sdl_handles/sdl_handles.h>

namespace Fennisk::Testing {

namespace {

// Entry points are plain functions, so the recording ones find their log
// and the real entry point here.
FakeSurfaceLog* g_recording_log = nullptr;
std::vector<GLsync> g_marks;  // every mark set, in order
// Real entry points, stored by ProcAddress when the renderer asks for the matching name; the
// wrappers call through them.
PFNGLCLEARPROC g_clear = nullptr;
PFNGLMULTIDRAWARRAYSPROC g_multi_draw_arrays = nullptr;
PFNGLFENCESYNCPROC g_fence_sync = nullptr;
PFNGLCLIENTWAITSYNCPROC g_client_wait_sync = nullptr;
// Looked up again on every ProcAddress call. While it is null, draws are not tagged as blended or
// not.
PFNGLISENABLEDPROC g_is_enabled = nullptr;

void Record(char call) {
    if (g_recording_log != nullptr) g_recording_log->renderer_calls += call;
}

// Clears and multi-draws both log D, so the log does not tell them apart.
void APIENTRY RecordedClear(GLbitfield mask) {
    Record('D');
    g_clear(mask);
}

void APIENTRY RecordedMultiDrawArrays(GLenum mode, const GLint* first, const GLsizei* count, GLsizei draws) {
    Record('D');
    // One entry per multi-draw call, noting whether GL_BLEND is on, read before the draw runs.
    if (g_recording_log != nullptr && g_is_enabled != nullptr)
        g_recording_log->draws_blended.push_back(g_is_enabled(GL_BLEND) == GL_TRUE);
    g_multi_draw_arrays(mode, first, count, draws);
}

GLsync APIENTRY RecordedFenceSync(GLenum condition, GLbitfield flags) {
    Record('M');
    g_marks.push_back(g_fence_sync(condition, flags));
    return g_marks.back();
}

// A wait logs W plus the 1-based position of its mark only when the fence has signalled and is
// among the first nine, so W1 is the first fence. A timeout, or a fence not set through the
// wrapper, logs w. The limit of nine keeps the position a single digit.
GLenum APIENTRY RecordedClientWaitSync(GLsync sync, GLbitfield flags, GLuint64 timeout) {
    const GLenum status = g_client_wait_sync(sync, flags, timeout);
    const bool finished = status == GL_ALREADY_SIGNALED || status == GL_CONDITION_SATISFIED;
    const auto mark = std::find(g_marks.begin(), g_marks.end(), sync);
    if (!finished || mark == g_marks.end() || mark - g_marks.begin() >= 9) {
        Record('w');
        return status;
    }
    Record('W');
    Record(static_cast<char>('1' + (mark - g_marks.begin())));
    return status;
}

// The real entry point `real` of `name` in `slot`, and the recording one in
// its place; null when `name` is not `wanted`.
template <typename Function>
void* RecordingEntryPoint(const char* name, const char* wanted, void* real, Function& slot,
                          Function recording) {
    // Null tells ProcAddress to try the next name; the slot is filled only on a match that has a
    // real entry point.
    if (std::strcmp(name, wanted) != 0 || real == nullptr) return nullptr;
    slot = reinterpret_cast<Function>(real);
    return reinterpret_cast<void*>(recording);
}

}  // namespace

FakeGlSurface::FakeGlSurface(void* window, FakeSurfaceLog& log, FakePresentation presentation)
    : window_(window), log_(log), presentation_(presentation) {
    // Points the wrappers at this log and starts mark numbering afresh, replacing any earlier
    // surface's.
    g_recording_log = &log_;
    g_marks.clear();
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    context_.reset(SDL_GL_CreateContext(SdlHandles::AsSdlWindow(window_)));
    // A failed context is only reported, and context_ stays null.
    if (context_ == nullptr) std::fprintf(stderr, "OpenGL context: %s\n", SDL_GetError());
}

void FakeGlSurface::DeleteContext::operator()(void* context) const { SdlHandles::GlContextDelete{}(context); }

FakeGlSurface::~FakeGlSurface() {
    // Clears the global only if no later surface has taken it over.
    if (g_recording_log == &log_) g_recording_log = nullptr;
}

void FakeGlSurface::MakeCurrent() {
    if (SDL_GL_GetCurrentContext() != context_.get())
        SDL_GL_MakeCurrent(SdlHandles::AsSdlWindow(window_), context_.get());
}

void FakeGlSurface::Swap() {
    ++log_.swaps;
    log_.renderer_calls += 'S';
    SDL_GL_SwapWindow(SdlHandles::AsSdlWindow(window_));
}

void FakeGlSurface::ShowRegion(int x, int y, int width, int height) {
    EXPECT_TRUE(presentation_.shows_regions) << "a region shown on a surface that cannot";
    log_.regions.push_back(ShownRegion{x, y, width, height});
    // The region and an S are logged without swapping the window.
    log_.renderer_calls += 'S';
}

void* FakeGlSurface::ProcAddress(const char* name) const {
    void* real = SDL_GL_GetProcAddress(name);
    g_is_enabled = reinterpret_cast<PFNGLISENABLEDPROC>(SDL_GL_GetProcAddress("glIsEnabled"));
    if (void* entry = RecordingEntryPoint(name, "glClear", real, g_clear, &RecordedClear)) return entry;
    if (void* entry = RecordingEntryPoint(name, "glMultiDrawArrays", real, g_multi_draw_arrays,
                                          &RecordedMultiDrawArrays)) {
        return entry;
    }
    if (void* entry = RecordingEntryPoint(name, "glFenceSync", real, g_fence_sync, &RecordedFenceSync)) {
        return entry;
    }
    if (void* entry = RecordingEntryPoint(name, "glClientWaitSync", real, g_client_wait_sync,
                                          &RecordedClientWaitSync)) {
        return entry;
    }
    return real;
}

// Only the windowed flag is logged; the sizes are ignored and the switch always reports success.
bool FakeGlSurface::SwitchPresentation(bool windowed, int, int) {
    log_.switches.push_back(windowed);
    return true;
}

}  // namespace Fennisk::Testing
