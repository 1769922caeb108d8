#include "platform/shared_library.h"

#include <dlfcn.h>

#include "platform/shared_object_check.h"

namespace Quenmoor {

std::unique_ptr<SharedLibrary> SharedLibrary::Open(const std::string& path, std::string* error) {
    // The loader maps a damaged file as it is and faults on its missing
    // pages, so the file is checked first.
    if (!IsLoadableSharedObject(path, error)) return nullptr;
    // Symbols stay local to each plug-in so that two plug-ins exporting the
    // same entry-point names never bind to each other's.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (error) {
            const char* reason = dlerror();
            *error = reason ? reason : "cannot be loaded";
        }
        return nullptr;
    }
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle));
}

void* SharedLibrary::FindSymbol(const char* name) const { return dlsym(handle_.get(), name); }

void SharedLibrary::Closer::operator()(void* handle) const { dlclose(handle); }

}  // namespace Quenmoor
