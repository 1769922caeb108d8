#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <lorquin/export.h>

namespace Lorquin {

// A file opened for reading, closed when the object goes.
class LORQUIN_API InputFile {
public:
    // Opens `path` (a path to open here, e.g. from ResolveScriptPath). Only
    // regular files open.
    [[nodiscard]] bool Open(const std::string& path);
    void Close() { file_.reset(); }

    // Size in bytes at the time of opening.
    std::uint64_t Size() const { return size_; }
    // Moves to a byte offset from the start; false if it lies past the end.
    [[nodiscard]] bool Seek(std::uint64_t offset);
    // Reads up to `count` bytes; returns how many were read (fewer at the end).
    std::size_t Read(void* buffer, std::size_t count);

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::uint64_t size_ = 0;
};

// The whole contents of a file, or nothing when it cannot be opened.
LORQUIN_API std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace Lorquin
