#pragma once

#include <memory>
#include <string>

namespace Quenmoor {

// A loaded shared library; unloaded when the object goes.
class SharedLibrary {
public:
    // Null when the file cannot be loaded (a damaged or foreign file
    // included); `error` then receives the reason.
    static std::unique_ptr<SharedLibrary> Open(const std::string& path, std::string* error);

    // The address of an exported C symbol, or null.
    void* FindSymbol(const char* name) const;

private:
    struct Closer {
        void operator()(void* handle) const;
    };
    explicit SharedLibrary(void* handle) : handle_(handle) {}

    std::unique_ptr<void, Closer> handle_;
};

}  // namespace Quenmoor
