// The player installed into a fresh prefix runs a game from anywhere: its
// libraries and the plug-in come along with its manual page, documents and
// example games; nothing of the tests does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "end_to_end.h"

namespace EndToEnd {
namespace {

std::vector<std::string> FilesUnder(const std::string& root) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_directory()) {
            files.push_back(std::filesystem::relative(entry.path(), root).string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(InstallEndToEndTest, TheInstalledPlayerRunsAGameWithItsPlugIn) {
    ScratchFolder scratch;
    const std::string prefix = scratch.PathOf("prefix");
    const std::string command = std::string("\"") + CMAKE_COMMAND + "\" --install \"" + BUILD_FOLDER +
                                "\" --prefix \"" + prefix + "\" > \"" + scratch.PathOf("install.log") +
                                "\" 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    // The example games come whole; everything else is listed.
    std::vector<std::string> files = FilesUnder(prefix);
    const std::string examples = "share/doc/quenmoor/examples/";
    EXPECT_TRUE(std::count(files.begin(), files.end(), examples + "hello/scr/main.txt"));
    files.erase(std::remove_if(files.begin(), files.end(),
                               [&](const std::string& file) { return file.starts_with(examples); }),
                files.end());
    EXPECT_EQ(files, (std::vector<std::string>{
                         "bin/quenmoor", "lib/quenmoor/Pirrelt.so", "lib/quenmoor/libfennisk.so",
                         "lib/quenmoor/liblorquin.so", "share/doc/quenmoor/README.md",
                         "share/doc/quenmoor/WRITING_GAMES.md", "share/doc/quenmoor/changelog.Debian.gz",
                         "share/man/man1/quenmoor.1.gz"}));

    // Started from another folder, so nothing is found beside the build.
    Environment environment;
    environment.program = prefix + "/bin/quenmoor";
    environment.working_directory = scratch.PathOf("");
    RunResult run = RunQuenmoor(
        {"--headless", "--fixed-clock", "--frames", "2", "--screenshot", "2:shot.png", GamePath("installed")},
        environment);
    ASSERT_EQ(run.exit_status, 0) << run.error_output;
    EXPECT_EQ(run.error_output, "");

    // The plug-in's grey rectangle at (20, 30), 100 x 50, on black.
    std::optional<Picture> picture = LoadPng(scratch.PathOf("shot.png"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->at(70, 55), 0xFFC8C8C8u);
    EXPECT_EQ(picture->at(21, 31), 0xFFC8C8C8u);
    EXPECT_EQ(picture->at(118, 78), 0xFFC8C8C8u);
    EXPECT_EQ(picture->at(10, 10), 0xFF000000u);
    EXPECT_EQ(picture->at(125, 55), 0xFF000000u);
    EXPECT_EQ(picture->at(70, 85), 0xFF000000u);
}

}  // namespace
}  // namespace EndToEnd
