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
// game beside the program.
struct CommandLine {
    std::string game_dir;  // empty: the program's own folder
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

// The usage text printed with every command-line error.
const char* CommandLineUsage();

}  // namespace Quenmoor
