#ifndef LORQUIN_TESTS_SOURCES_SCRATCH_FOLDER_H
#define LORQUIN_TESTS_SOURCES_SCRATCH_FOLDER_H

// Fixtures for the script source and pack archive tests: a temporary folder
// that is removed afterwards, a guard for the current directory, and a
// recorder of the messages shown to the user.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include <lorquin/os/message.h>

namespace sources_test {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lorquin-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
        EXPECT_FALSE(path_.empty()) << "no temporary folder";
    }
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string operator/(std::string_view relative) const { return (path_ / relative).string(); }

    // Writes `bytes` to the file at `relative`, making its folders.
    void Write(std::string_view relative, std::string_view bytes) const {
        const std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good()) << file;
    }
    void MakeFolder(std::string_view relative) const {
        std::filesystem::create_directories(path_ / relative);
    }

private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Moves into a folder and back again, whatever the test does in between.
class CurrentFolderGuard {
public:
    explicit CurrentFolderGuard(const std::filesystem::path& folder)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~CurrentFolderGuard() {
        std::error_code error;
        std::filesystem::current_path(previous_, error);
    }
    CurrentFolderGuard(const CurrentFolderGuard&) = delete;
    CurrentFolderGuard& operator=(const CurrentFolderGuard&) = delete;

private:
    std::filesystem::path previous_;
};

struct ShownMessage {
    std::string text;     // UTF-8
    std::string caption;  // UTF-8; empty for the default caption
    bool operator==(const ShownMessage&) const = default;
};

inline void PrintTo(const ShownMessage& message, std::ostream* out) {
    *out << "{\"" << message.text << "\", \"" << message.caption << "\"}";
}

// Records every message shown while it exists.
class MessageRecorder {
public:
    MessageRecorder() {
        Messages().clear();
        Lorquin::SetMessagePresenter(&Record);
    }
    ~MessageRecorder() { Lorquin::SetMessagePresenter(nullptr); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    const std::vector<ShownMessage>& shown() const { return Messages(); }
    void clear() { Messages().clear(); }

private:
    static std::vector<ShownMessage>& Messages() {
        static std::vector<ShownMessage> messages;
        return messages;
    }
    static void Record(const char* text, const char* caption) {
        Messages().push_back({text ? text : "", caption ? caption : ""});
    }
};

}  // namespace sources_test

#endif
