/*
 * Makes a uniquely named folder with mkdtemp and removes its whole tree when it goes; PathOf,
 * Write and MakeFolder join their relative path onto it, and failures are reported to the running
 * test rather than thrown.
 */
#include <lorquin/testing/scratch_folder.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include <gtest/gtest.h>
#include <lorquin/os/input_file.h>

namespace Lorquin::Testing {

ScratchFolder::ScratchFolder() {
    // mkdtemp overwrites the six X's in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/quenmoor-XXXXXX";
    if (mkdtemp(pattern) != nullptr) path_ = pattern;
    EXPECT_FALSE(path_.empty()) << "no scratch folder could be made under /tmp";
}

ScratchFolder::~ScratchFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::PathOf(std::string_view relative) const {
    // With an empty path_, joining gives `relative` alone, taken from the current directory.
    return (std::filesystem::path(path_) / relative).string();
}

std::string ScratchFolder::Write(std::string_view relative, std::string_view bytes) const {
    const std::filesystem::path file = std::filesystem::path(path_) / relative;
    std::error_code error;
    // This error goes unchecked: a parent that could not be made makes the open fail, which the
    // check below reports.
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Checking after close also catches a failed flush.
    EXPECT_TRUE(out.good()) << "could not write " << file;
    return file.string();
}

std::string ScratchFolder::MakeFolder(std::string_view relative) const {
    const std::filesystem::path folder = std::filesystem::path(path_) / relative;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    EXPECT_FALSE(error) << "could not make " << folder << ": " << error.message();
    return folder.string();
}

std::string ReadBytes(const std::string& path) {
    return Lorquin::ReadWholeFile(path).value_or(std::string());
}

}  // namespace Lorquin::Testing
