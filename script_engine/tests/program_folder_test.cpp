#include <lorquin/os/program_folder.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "scratch_folder.h"

namespace {

// The test program and the test module are built into one folder.
std::string BuildFolder() { return std::filesystem::canonical(LORQUIN_TEST_MODULE).parent_path().string(); }

TEST(ProgramFolderTest, IsTheFolderOfTheRunningProgram) {
    const std::string folder = Lorquin::ProgramFolder();
    EXPECT_EQ(folder, BuildFolder());
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), '/');
    EXPECT_NE(folder.back(), '/');
}

// However far a game moves the current folder, the program's own stays.
TEST(ProgramFolderTest, DoesNotFollowTheCurrentFolder) {
    sources_test::ScratchFolder elsewhere;
    sources_test::CurrentFolderGuard moved(elsewhere.path());
    EXPECT_EQ(Lorquin::ProgramFolder(), BuildFolder());
}

}  // namespace
