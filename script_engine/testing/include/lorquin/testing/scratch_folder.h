#pragma once

// A folder of its own for one test, removed with everything in it when the
// object goes.

#include <string>
#include <string_view>

namespace Lorquin::Testing {

class ScratchFolder {
public:
    // Made under /tmp with a short name, so that the folder and a
    // sub-folder or two still fit a script's folder field.
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Empty (and the test failed) when no folder could be made.
    const std::string& Path() const { return path_; }
    // The full path of `relative` inside the folder.
    std::string PathOf(std::string_view relative) const;

    // Writes `bytes` as they are (CP932 text, pictures, archives) to the file
    // at `relative`, making its folders, and returns its full path. A file
    // that cannot be written fails the test.
    std::string Write(std::string_view relative, std::string_view bytes) const;
    // Makes the folder `relative` and those above it; returns its full path.
    std::string MakeFolder(std::string_view relative) const;

private:
    std::string path_;
};

// The bytes of the file at `path`; empty when it cannot be read.
std::string ReadBytes(const std::string& path);

}  // namespace Lorquin::Testing
