#include "platform/gl/gl_functions.h"

#include <lorquin/os/message.h>

namespace Fennisk {

bool GlFunctions::Load(const GlSurface& surface) {
    bool complete = true;
#define FENNISK_GL_LOAD(type, name)                                                                          \
    name = reinterpret_cast<type>(surface.ProcAddress("gl" #name));                                          \
    if (name == nullptr) {                                                                                   \
        Lorquin::TellOnStderr("OpenGL entry point gl%s is missing", #name);                                  \
        complete = false;                                                                                    \
    }
    FENNISK_GL_FUNCTIONS(FENNISK_GL_LOAD)
#undef FENNISK_GL_LOAD
    return complete;
}

}  // namespace Fennisk
