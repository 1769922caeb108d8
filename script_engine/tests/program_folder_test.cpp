#include <lorquin/os/program_folder.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <lorquin/testing/current_folder.h>
#include <lorquin/testing/scratch_folder.h>

namespace {

using Lorquin::Testing::CurrentFolder;
using Lorquin::Testing::ScratchFolder;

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
    ScratchFolder elsewhere;
    CurrentFolder moved(elsewhere.Path());
    EXPECT_EQ(Lorquin::ProgramFolder(), BuildFolder());
}

}  // namespace
