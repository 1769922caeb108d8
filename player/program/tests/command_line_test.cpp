/*
 * Checks ParseCommandLine case by case. It covers the defaults of an empty command line, every
 * option at once with values both as separate words and after '=', and '--' ending option parsing.
 * It also covers help and version answered whatever follows them, and the error text for each
 * malformed argument, found by searching for its quoted value. The remaining tests check that the
 * usage names each option, the default-folder rule and the exit statuses, and that the version
 * line is the program name followed by the build's version.
 */
#include "command_line.h"

#include <gtest/gtest.h>

namespace Quenmoor {
namespace {

// Lets each test pass a braced list of string views straight to the parser.
CommandLineResult Parse(std::vector<std::string_view> arguments) { return ParseCommandLine(arguments); }

TEST(CommandLineTest, NoArgumentsIsAWindowedRunOfTheProgramsFolder) {
    CommandLineResult result = Parse({});
    ASSERT_TRUE(result.command_line) << result.error;
    // With no folder argument the parser leaves game_dir empty rather than choosing a path.
    EXPECT_EQ(result.command_line->game_dir, "");
    EXPECT_FALSE(result.command_line->headless);
    EXPECT_FALSE(result.command_line->frames);
    EXPECT_FALSE(result.command_line->fixed_clock);
    EXPECT_EQ(result.command_line->input_file, "");
    EXPECT_TRUE(result.command_line->screenshots.empty());
}

TEST(CommandLineTest, EveryOptionTogether) {
    CommandLineResult result =
        Parse({"--headless", "--frames", "120", "--fixed-clock", "--input", "events.txt", "--screenshot",
               "1:first.png", "--screenshot=60:dir/with:colon.png", "game"});
    ASSERT_TRUE(result.command_line) << result.error;
    const CommandLine& line = *result.command_line;
    EXPECT_EQ(line.game_dir, "game");
    EXPECT_TRUE(line.headless);
    EXPECT_EQ(line.frames, 120u);
    EXPECT_TRUE(line.fixed_clock);
    EXPECT_EQ(line.input_file, "events.txt");
    ASSERT_EQ(line.screenshots.size(), 2u);
    EXPECT_EQ(line.screenshots[0].frame, 1u);
    EXPECT_EQ(line.screenshots[0].file, "first.png");
    EXPECT_EQ(line.screenshots[1].frame, 60u);
    EXPECT_EQ(line.screenshots[1].file, "dir/with:colon.png");
}

TEST(CommandLineTest, ValuesAfterEqualsAndAfterDoubleDash) {
    // '--frames=0' is taken as zero frames. Every word after '--' is a game folder, even one that
    // looks like an option, so headless stays false.
    CommandLineResult result = Parse({"--frames=0", "--input=in.txt", "--", "--headless"});
    ASSERT_TRUE(result.command_line) << result.error;
    EXPECT_EQ(result.command_line->frames, 0u);
    EXPECT_EQ(result.command_line->input_file, "in.txt");
    EXPECT_EQ(result.command_line->game_dir, "--headless");
    EXPECT_FALSE(result.command_line->headless);
}

TEST(CommandLineTest, HelpAndVersionAreAnsweredWhateverFollows) {
    struct Case {
        std::vector<std::string_view> arguments;
        bool help;
        bool version;
    };
    // When both requests appear, the first one wins. {"--help","--version"} sets only help, and
    // the reverse order sets only version.
    const Case cases[] = {
        {{"-h"}, true, false},
        {{"--help"}, true, false},
        {{"--version"}, false, true},
        // The arguments after the request are not read, so a wrong one
        // there does not hide the help.
        {{"--help", "--fullscreen", "one", "two"}, true, false},
        {{"--version", "--frames", "ten"}, false, true},
        {{"--headless", "game", "-h"}, true, false},
        {{"--help", "--version"}, true, false},
        {{"--version", "--help"}, false, true},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (std::string_view argument : c.arguments) {
            joined += std::string(argument) + " ";
        }
        // The joined arguments label any failing expectation with the case that produced it.
        SCOPED_TRACE(joined);
        CommandLineResult result = Parse(c.arguments);
        ASSERT_TRUE(result.command_line) << result.error;
        EXPECT_EQ(result.command_line->help, c.help);
        EXPECT_EQ(result.command_line->version, c.version);
    }
}

TEST(CommandLineTest, AnErrorBeforeTheHelpRequestIsStillAnError) {
    // 'ten' fails as the value of --frames before '--help' is reached, so the result is that
    // error, not a help request.
    CommandLineResult result = Parse({"--frames", "ten", "--help"});
    EXPECT_FALSE(result.command_line);
    EXPECT_NE(result.error.find("(got \"ten\")"), std::string::npos) << result.error;
}

TEST(CommandLineTest, HelpAfterDoubleDashIsAGameFolder) {
    // After '--' no word is an option, so '--help' names a folder.
    CommandLineResult result = Parse({"--", "--help"});
    ASSERT_TRUE(result.command_line) << result.error;
    EXPECT_FALSE(result.command_line->help);
    EXPECT_EQ(result.command_line->game_dir, "--help");
}

TEST(CommandLineTest, UsageNamesEveryOptionTheDefaultFolderAndTheExitStatuses) {
    std::string usage = CommandLineUsage();
    // Each phrase is matched as a substring: the usage may word everything else freely but must
    // keep these exact texts.
    for (const char* text : {"usage: quenmoor [OPTIONS] [GAME_DIR]", "--headless", "--frames N",
                             "--fixed-clock", "--input FILE", "--screenshot N:FILE", "-h, --help",
                             "--version", "the current folder when it holds scr/ or a *.vys file",
                             "else the program's own folder", "0 the game ended normally",
                             "1 the game cannot run", "2 a bad command line", "128+N ended by signal N"}) {
        EXPECT_NE(usage.find(text), std::string::npos) << "missing: " << text;
    }
}

TEST(CommandLineTest, VersionIsTheProgramNameAndTheBuildsVersion) {
    EXPECT_EQ(VersionText(), std::string("quenmoor ") + QUENMOOR_VERSION + "\n");
    // The build must supply a version, so the line is never just the name.
    EXPECT_NE(std::string(QUENMOOR_VERSION), "");
}

TEST(CommandLineTest, MalformedArgumentsAreRefusedWithAMessageNamingThem) {
    struct Case {
        std::vector<std::string_view> arguments;
        const char* message;
    };
    // Some cases match the whole sentence, others only the quoted value that each message must
    // echo. '99999999999' is refused as larger than a 32-bit frame count allows (at most
    // 4294967295). '0:shot.png' is refused because frames count from 1. '5:' lacks the file and
    // ':shot.png' lacks the number. '--help=yes' and '-help' are unknown options: only the exact
    // -h and --help ask for help.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames needs a whole number of frames, 0 or more (got \"ten\")"},
        {{"--frames", "-1"}, "(got \"-1\")"},
        {{"--frames", "12x"}, "(got \"12x\")"},
        {{"--frames", "99999999999"}, "(got \"99999999999\")"},
        {{"--frames=5", "--frames=6"}, "--frames is given twice"},
        {{"--screenshot", "shot.png"},
         "--screenshot needs N:FILE, a frame number from 1 and a file name (got \"shot.png\")"},
        {{"--screenshot", "0:shot.png"}, "(got \"0:shot.png\")"},
        {{"--screenshot", "5:"}, "(got \"5:\")"},
        {{"--screenshot", ":shot.png"}, "(got \":shot.png\")"},
        {{"--input"}, "--input needs a value"},
        {{"--input="}, "--input needs a file name"},
        {{"--input", "a", "--input", "b"}, "--input is given twice"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--fullscreen"}, "unknown option \"--fullscreen\""},
        {{"-x"}, "unknown option \"-x\""},
        {{"--help=yes"}, "unknown option \"--help=yes\""},
        {{"-help"}, "unknown option \"-help\""},
        {{"one", "two"}, "only one game folder can be given (got \"one\" and \"two\")"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (std::string_view argument : c.arguments) {
            joined += std::string(argument) + " ";
        }
        SCOPED_TRACE(joined);
        CommandLineResult result = Parse(c.arguments);
        // Each case must fail: no command line comes back, only the error.
        EXPECT_FALSE(result.command_line);
        EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
    }
}

}  // namespace
}  // namespace Quenmoor
