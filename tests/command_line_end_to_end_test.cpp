// The command line as a new user meets it: help, version, and which game
// plays when no folder is named.

#include <gtest/gtest.h>

#include <filesystem>

#include "end_to_end.h"

namespace EndToEnd {
namespace {

Environment StdoutApart() {
    Environment environment;
    environment.standard_output_apart = true;
    return environment;
}

TEST(CommandLineEndToEndTest, HelpGoesToStdoutAndEndsWell) {
    for (const char* option : {"-h", "--help"}) {
        SCOPED_TRACE(option);
        // Nothing else on the line is read, not even a folder that is missing.
        RunResult run = RunQuenmoor({option, "/no/such/game"}, StdoutApart());
        EXPECT_EQ(run.exit_status, 0) << run.error_output;
        EXPECT_EQ(run.error_output, "");
        EXPECT_EQ(run.standard_output.rfind("usage: quenmoor [OPTIONS] [GAME_DIR]\n", 0), 0u)
            << run.standard_output;
        for (const char* text : {"--headless", "--screenshot N:FILE", "--version", "Exit status: 0",
                                 "128+N ended by signal N", "the current folder when it holds scr/"}) {
            EXPECT_NE(run.standard_output.find(text), std::string::npos) << "missing: " << text;
        }
    }
}

// What a newcomer needs beyond the options: how an input file is written,
// and where the author's guide and the manual page are.
TEST(CommandLineEndToEndTest, HelpDescribesTheInputFileAndPointsToTheGuide) {
    RunResult run = RunQuenmoor({"--help"}, StdoutApart());
    ASSERT_EQ(run.exit_status, 0) << run.error_output;
    for (const char* text :
         {"Input file (--input): one event a line", "N key down NAME", "N mouse move X Y",
          "N mouse down left|right", "N wheel up|down [ctrl]", "N close", "F1..F12, A..Z",
          "the author's guide WRITING_GAMES.md", "/usr/share/doc/quenmoor/", "quenmoor(1)"}) {
        EXPECT_NE(run.standard_output.find(text), std::string::npos) << "missing: " << text;
    }
}

TEST(CommandLineEndToEndTest, VersionGoesToStdoutAndEndsWell) {
    RunResult run = RunQuenmoor({"--version"}, StdoutApart());
    EXPECT_EQ(run.exit_status, 0) << run.error_output;
    EXPECT_EQ(run.error_output, "");
    EXPECT_EQ(run.standard_output, "quenmoor " QUENMOOR_PROJECT_VERSION "\n");
}

TEST(CommandLineEndToEndTest, AWrongOptionStillPrintsTheUsageOnStderr) {
    RunResult run = RunQuenmoor({"--fullscreen"}, StdoutApart());
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_EQ(run.standard_output, "");
    EXPECT_NE(run.error_output.find("unknown option \"--fullscreen\"\nusage: quenmoor"), std::string::npos)
        << run.error_output;
}

TEST(CommandLineEndToEndTest, WithoutAFolderTheGameInTheCurrentFolderPlays) {
    // This game's only word is unknown, so the message shows it was read.
    Environment environment;
    environment.working_directory = GamePath("unknown_word");
    RunResult run = RunQuenmoor({"--headless", "--fixed-clock", "--frames", "5"}, environment);
    EXPECT_EQ(run.exit_status, 1) << run.error_output;  // it ended on that mistake
    EXPECT_NE(run.error_output.find("frobnicate\n"), std::string::npos) << run.error_output;
}

TEST(CommandLineEndToEndTest, WithoutAFolderOrAGameHereTheProgramsFolderIsTried) {
    ScratchFolder scratch;
    std::filesystem::create_directories(scratch.PathOf("image"));
    Environment environment;
    environment.working_directory = scratch.PathOf("");
    RunResult run = RunQuenmoor({"--headless", "--fixed-clock", "--frames", "5"}, environment);
    EXPECT_EQ(run.exit_status, 1) << run.error_output;
    std::string program_folder = std::filesystem::path(QUENMOOR_PROGRAM).parent_path().string();
    EXPECT_NE(run.error_output.find("no script in the game folder " + program_folder + ":"),
              std::string::npos)
        << run.error_output;
}

}  // namespace
}  // namespace EndToEnd
