#include "platform/shared_library.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace Quenmoor {

std::unique_ptr<SharedLibrary> SharedLibrary::Open(const std::string& path, std::string* error) {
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

void* SharedLibrary::FindSymbol(const char* name) const {
    return dlsym(handle_.get(), name);
}

void SharedLibrary::Closer::operator()(void* handle) const {
    dlclose(handle);
}

std::string ExecutableFolder() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return program.parent_path().string();
}

}  // namespace Quenmoor
