#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <lorquin/os/input_file.h>

namespace Lorquin {

// What a file's status says about its contents at one moment. A file can be
// rewritten in place keeping its size and even its modification time (anyone
// who may write the file may also set that time back); the change time is set
// by the system at every such write and cannot be set back.
struct FileVersion {
    FileIdentity identity;
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // nanoseconds since the epoch
    std::int64_t changed = 0;   // nanoseconds since the epoch
    bool operator==(const FileVersion&) const = default;
};

// The version of whatever `path` names now, without opening it (so a named
// pipe does not wait); nothing when its status cannot be read, with the
// system's reason in `failure`.
std::optional<FileVersion> VersionAt(const std::string& path, std::string& failure);

// The version of the open `file`, all of it taken from its descriptor when it
// was opened. A write made after that moves the change time on, so a file
// whose status still says this version was not written since it opened.
FileVersion VersionOf(const InputFile& file);

}  // namespace Lorquin
