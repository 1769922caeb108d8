#include "platform/file_writing.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <lorquin/testing/scratch_folder.h>

namespace Quenmoor {
namespace {

class FileWritingTest : public ::testing::Test {
protected:
    std::string path(const char* name) const { return folder_ + "/" + name; }
    static std::string Read(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    Lorquin::Testing::ScratchFolder scratch_;
    const std::string& folder_ = scratch_.Path();
};

TEST_F(FileWritingTest, WritesTheWholeContentNewOrOverwritten) {
    const std::string content(100000, 'x');
    std::string error;
    ASSERT_TRUE(WriteWholeFile(path("new"), content.data(), content.size(), error)) << error;
    EXPECT_EQ(Read(path("new")), content);

    std::ofstream(path("old")) << "an older and longer content";
    ASSERT_TRUE(WriteWholeFile(path("old"), "short", 5, error)) << error;
    EXPECT_EQ(Read(path("old")), "short");
}

TEST_F(FileWritingTest, AFullDeviceIsAFailureAndTheDeviceStays) {
    const std::string content(4096, 'x');
    std::string error;
    EXPECT_FALSE(WriteWholeFile("/dev/full", content.data(), content.size(), error));
    EXPECT_EQ(error, "cannot write /dev/full: No space left on device");
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
}

TEST_F(FileWritingTest, AFolderThatIsNotThereIsAFailure) {
    std::string error;
    EXPECT_FALSE(WriteWholeFile(path("missing/file"), "x", 1, error));
    EXPECT_EQ(error, "cannot write " + path("missing/file") + ": No such file or directory");
}

// A file size limit stops the write part-way, as a full disk does.
TEST_F(FileWritingTest, ACutWriteRemovesTheFileItCreated) {
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction saved_action {};
    ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &saved_action), 0);
    struct rlimit small = saved;
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

    const std::string content(5000, 'x');
    std::string new_error;
    bool new_written = WriteWholeFile(path("new"), content.data(), content.size(), new_error);
    std::ofstream(path("old")) << "there before";
    std::string old_error;
    bool old_written = WriteWholeFile(path("old"), content.data(), content.size(), old_error);

    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::sigaction(SIGXFSZ, &saved_action, nullptr);

    EXPECT_FALSE(new_written);
    EXPECT_EQ(new_error, "cannot write " + path("new") + ": File too large");
    EXPECT_FALSE(std::filesystem::exists(path("new")));
    // Not ours to remove: it is left, cut, with the failure reported.
    EXPECT_FALSE(old_written);
    EXPECT_EQ(old_error, "cannot write " + path("old") + ": File too large");
    EXPECT_TRUE(std::filesystem::exists(path("old")));
}

}  // namespace
}  // namespace Quenmoor
