#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quenmoor {

// One --screenshot N:FILE: the picture presented by frame N goes to FILE.
struct ScreenshotRequest {
    std::uint32_t frame = 0;
    std::string file;
};

// What the command line asks for. Defaults are a normal windowed run of the
// game in the current folder, or else of the game beside the program.
struct CommandLine {
    // Print the usage, or the name and version, and run nothing. The first of
    // them seen wins and the arguments after it are not read, so that
    // "quenmoor --help" still helps when the rest of the line is wrong.
    bool help = false;
    bool version = false;
    std::string game_dir;  // empty: see DefaultGameFolder
    bool headless = false;
    std::optional<std::uint32_t> frames;  // end after this many frames
    bool fixed_clock = false;
    std::string input_file;  // empty: no replayed input
    std::vector<ScreenshotRequest> screenshots;
};

struct CommandLineResult {
    std::optional<CommandLine> command_line;  // set when the arguments were understood
    std::string error;                        // otherwise what was wrong, for the user
};

// Parses the arguments after the program name. Options may also be written
// as --name=value; "--" ends the options.
[[nodiscard]] CommandLineResult ParseCommandLine(const std::vector<std::string_view>& arguments);

// The usage text: printed on stdout by --help and on stderr with every
// command-line error.
const char* CommandLineUsage();

// "quenmoor " and the version of this build, with a line end.
std::string VersionText();

}  // namespace Quenmoor
