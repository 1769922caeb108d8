/*
 * Looks each listed entry point up through the surface by its OpenGL name, gathering every missing
 * one into a single message.
 */
#include "platform/gl/gl_functions.h"

#include <string>

#include <lorquin/os/message.h>

namespace Fennisk {

bool GlFunctions::Load(const GlSurface& surface, std::string* why) {
    std::string missing;
// Per entry, "gl" #name makes the name looked up, and commas separate the missing names after the
// first.
#define FENNISK_GL_LOAD(type, name)                                                                          \
    name = reinterpret_cast<type>(surface.ProcAddress("gl" #name));                                          \
    if (name == nullptr) missing += missing.empty() ? "gl" #name : ", gl" #name;
    FENNISK_GL_FUNCTIONS(FENNISK_GL_LOAD)
#undef FENNISK_GL_LOAD
    if (missing.empty()) return true;
    if (why != nullptr)
        *why = "OpenGL entry points missing: " + missing;
    else
        Lorquin::TellOnStderr("OpenGL entry points missing: %s", missing.c_str());
    return false;
}

}  // namespace Fennisk
