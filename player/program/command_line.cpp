/*
 * Parses the program's arguments into a CommandLine in one pass from left to right. Parser walks
 * the arguments with a shared index. Each option goes to ParseOption, which may take the next
 * argument as its value through TakeValue; every other argument is the game folder. The first
 * error stops the pass, and the message Fail stored is returned with no command line. --help or
 * --version stops the pass at once with success and leaves the later arguments unread.
 */
#include "command_line.h"

#include <charconv>

namespace Quenmoor {
namespace {

// Counts above 2147483647 are refused even though they would fit in a uint32_t.
constexpr std::uint32_t kMaxCount = 0x7FFFFFFF;

// A decimal whole number without sign, as written on a command line.
std::optional<std::uint32_t> ParseCount(std::string_view text) {
    // The number must fill the whole text. "12" gives 12, while "+12", "-1", " 12", "12x" and
    // "99999999999" give nothing, since from_chars takes no sign or space for an unsigned type and
    // reports an overflow.
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value > kMaxCount) {
        return std::nullopt;
    }
    return value;
}

// Appended rather than written as "\"" + std::string(text): GCC 12 at -O3
// takes that prepend for an overlapping copy (-Wrestrict).
std::string Quoted(std::string_view text) { return std::string("\"").append(text).append("\""); }

class Parser {
public:
    explicit Parser(const std::vector<std::string_view>& arguments) : arguments_(arguments) {}

    // Arguments are read in order and the loop ends early only on help, version or the first
    // failure. On success the parsed line is moved out, so Run is meant to be called once.
    CommandLineResult Run() {
        bool options_ended = false;
        for (index_ = 0; index_ < arguments_.size(); ++index_) {
            std::string_view argument = arguments_[index_];
            // Only the first "--" ends the options; a later "--" reaches ParseGameDir as a folder
            // name.
            if (!options_ended && argument == "--") {
                options_ended = true;
                continue;
            }
            // Errors in earlier arguments have already returned, but nothing after this point is
            // checked.
            if (!options_ended && (argument == "-h" || argument == "--help")) {
                line_.help = true;
                break;
            }
            if (!options_ended && argument == "--version") {
                line_.version = true;
                break;
            }
            // A lone "-" and everything after "--" are taken as the game folder, never as an
            // option.
            bool ok = (!options_ended && argument.size() > 1 && argument[0] == '-') ? ParseOption(argument)
                                                                                    : ParseGameDir(argument);
            if (!ok) {
                return {std::nullopt, error_};
            }
        }
        return {std::move(line_), {}};
    }

private:
    // Always returns false, so a caller can write "return Fail(...)".
    bool Fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    // The value of an option: the text after '=' or the next argument.
    std::optional<std::string_view> TakeValue(std::string_view name,
                                              std::optional<std::string_view> inline_value) {
        if (inline_value) {
            return inline_value;
        }
        // The value is the next argument even when it looks like an option, so "--input
        // --headless" reads a file named "--headless". index_ is advanced past the value, so Run's
        // loop resumes after it.
        if (index_ + 1 >= arguments_.size()) {
            Fail(std::string(name) + " needs a value");
            return std::nullopt;
        }
        return arguments_[++index_];
    }

    bool ParseOption(std::string_view argument) {
        std::string_view name = argument;
        std::optional<std::string_view> inline_value;
        // Splits at the first '=', so "--input=a=b" names the file "a=b". An empty text after '='
        // still counts as a given value: "--headless=" fails as taking a value, and "--frames="
        // fails as not a number.
        if (std::size_t equals = argument.find('='); equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            inline_value = argument.substr(equals + 1);
        }
        // These flags may be given more than once without error.
        if (name == "--headless" || name == "--fixed-clock") {
            if (inline_value) {
                return Fail(std::string(name) + " takes no value");
            }
            bool& flag = name == "--headless" ? line_.headless : line_.fixed_clock;
            flag = true;
            return true;
        }
        if (name == "--frames") {
            auto value = TakeValue(name, inline_value);
            if (!value) {
                return false;
            }
            // A second --frames is refused whatever its value, but that value has already been
            // consumed by TakeValue.
            if (line_.frames) {
                return Fail("--frames is given twice");
            }
            auto count = ParseCount(*value);
            if (!count) {
                return Fail("--frames needs a whole number of frames, 0 or more (got " + Quoted(*value) +
                            ")");
            }
            line_.frames = *count;
            return true;
        }
        if (name == "--input") {
            auto value = TakeValue(name, inline_value);
            if (!value) {
                return false;
            }
            if (!line_.input_file.empty()) {
                return Fail("--input is given twice");
            }
            // Catches both "--input=" and an empty next argument.
            if (value->empty()) {
                return Fail("--input needs a file name");
            }
            line_.input_file = std::string(*value);
            return true;
        }
        if (name == "--screenshot") {
            auto value = TakeValue(name, inline_value);
            if (!value) {
                return false;
            }
            // The first colon splits the value: "5:shot.png" gives frame 5 and file "shot.png",
            // and "5:a:b.png" gives file "a:b.png". "shot.png", "0:x" and "5:" all fail. Requests
            // are kept in order, even several for one frame.
            std::size_t colon = value->find(':');
            auto frame = colon == std::string_view::npos ? std::nullopt : ParseCount(value->substr(0, colon));
            if (!frame || *frame == 0 || colon + 1 >= value->size()) {
                return Fail("--screenshot needs N:FILE, a frame number from 1 and a file name (got " +
                            Quoted(*value) + ")");
            }
            line_.screenshots.push_back({*frame, std::string(value->substr(colon + 1))});
            return true;
        }
        // The message quotes the whole argument, including any "=value".
        return Fail("unknown option " + Quoted(argument));
    }

    bool ParseGameDir(std::string_view argument) {
        // Only one game folder is allowed; the message names the first one and the refused one.
        if (!line_.game_dir.empty()) {
            return Fail("only one game folder can be given (got " + Quoted(line_.game_dir) + " and " +
                        Quoted(argument) + ")");
        }
        if (argument.empty()) {
            return Fail("the game folder name is empty");
        }
        line_.game_dir = std::string(argument);
        return true;
    }

    // Held by reference, so a Parser must not outlive the vector. ParseCommandLine meets this by
    // using a temporary Parser.
    const std::vector<std::string_view>& arguments_;
    std::size_t index_ = 0;
    CommandLine line_;
    std::string error_;
};

}  // namespace

CommandLineResult ParseCommandLine(const std::vector<std::string_view>& arguments) {
    return Parser(arguments).Run();
}

// Returns a string literal with static storage; the caller must not free it.
const char* CommandLineUsage() {
    return "usage: quenmoor [OPTIONS] [GAME_DIR]\n"
           "Plays the script-driven game in GAME_DIR in a 640 x 480 window.\n"
           "\n"
           "  GAME_DIR              folder holding scr/*.txt (or one *.vys), image/, *.vyn and plug-ins;\n"
           "                        default: the current folder when it holds scr/ or a *.vys file,\n"
           "                        else the program's own folder\n"
           "  --headless            no visible window (offscreen rendering); messages go to stderr only\n"
           "  --frames N            end after N frames, exit status 0\n"
           "  --fixed-clock         each main-loop iteration advances time by exactly one frame, without "
           "sleeping\n"
           "  --input FILE          replay input events from FILE\n"
           "  --screenshot N:FILE   write the picture presented by frame N to FILE (PNG, 640 x 480); "
           "repeatable\n"
           "  -h, --help            print this help and exit\n"
           "  --version             print the program's name and version and exit\n"
           "\n"
           "Input file (--input): one event a line, '#' starts a comment; N is the frame before which\n"
           "it happens:\n"
           "  N key down NAME, N key up NAME   NAME: ENTER, NUMENTER, UP, DOWN, LEFT, RIGHT, LCTRL, RCTRL,\n"
           "                                   F1..F12, A..Z, or a scan code such as 0x1C\n"
           "  N mouse move X Y, N mouse down left|right, N mouse up left|right\n"
           "  N wheel up|down [ctrl], N close\n"
           "\n"
           "Writing games: the author's guide WRITING_GAMES.md and its example games, in\n"
           "share/doc/quenmoor/ of the installation (/usr/share/doc/quenmoor/ from the Debian package,\n"
           "docs/ in the source); the manual page quenmoor(1).\n"
           "\n"
           "Exit status: 0 the game ended normally; 1 the game cannot run (no game folder or script,\n"
           "no display, a failure while playing); 2 a bad command line or input file;\n"
           "128+N ended by signal N (130 for Ctrl+C, 143 for SIGTERM).\n";
}

std::string VersionText() { return std::string("quenmoor ") + QUENMOOR_VERSION + "\n"; }

}  // namespace Quenmoor
