#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace lorquin_test {

// A folder under /tmp, removed with everything in it when the test ends.
// Its path is short enough to serve as a script folder name.
class TempFolder {
public:
    TempFolder() {
        char name[] = "/tmp/lqXXXXXX";
        const char* made = mkdtemp(name);
        path_ = made ? made : "";
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }

    // Writes a file (creating its folders) and returns its full path.
    std::string Write(const std::string& relative, std::string_view contents) const {
        const std::filesystem::path full = std::filesystem::path(path_) / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary)
            .write(contents.data(), static_cast<std::streamsize>(contents.size()));
        return full.string();
    }
    std::string MakeFolder(const std::string& relative) const {
        const std::filesystem::path full = std::filesystem::path(path_) / relative;
        std::filesystem::create_directories(full);
        return full.string();
    }

private:
    std::string path_;
};

}  // namespace lorquin_test
