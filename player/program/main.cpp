// quenmoor: plays the script-driven game in GAME_DIR (default: the current
// folder when it holds a game, else the program's own folder) in one
// 640 x 480 window.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fennisk/keyboard_feed.h>
#include <lorquin/os/file_listing.h>
#include <lorquin/os/path.h>
#include <lorquin/os/program_folder.h>

#include "clock.h"
#include "command_line.h"
#include "exit_status.h"
#include "game_folder.h"
#include "host_state.h"
#include "input_replay.h"
#include "platform/instance_lock.h"
#include "platform/memory_reuse.h"
#include "platform/platform.h"
#include "platform/read_to_end.h"
#include "platform/system_clock.h"
#include "platform/termination_signals.h"
#include "program.h"
#include "report.h"

namespace Quenmoor {
namespace {

// Far more events than any recording holds; the input is read whole before
// the game starts, so a stream that never ends must not take all memory.
constexpr std::size_t kLargestInputFile = std::size_t{64} << 20;

// `listing_failure` receives why a folder that is there could not be listed.
bool HasFileWithSuffix(const std::string& folder, std::string_view suffix, std::string& listing_failure) {
    for (const Lorquin::DirectoryEntry& entry : Lorquin::ListFolder(folder, suffix, &listing_failure)) {
        if (!entry.is_directory) {
            return true;
        }
    }
    return false;
}

// Why the game folder (the current directory) holds no script, or nothing
// when it holds one: a game needs one scrambled "*.vys" file, or "*.txt"
// files in the folder "scr". A folder that cannot be listed says why.
std::optional<std::string> MissingScript() {
    std::string game_failure;
    std::string scr_failure;
    if (HasFileWithSuffix("", ".vys", game_failure) ||
        HasFileWithSuffix(Lorquin::ResolveScriptPath("scr"), ".txt", scr_failure)) {
        return std::nullopt;
    }
    if (!game_failure.empty()) return "the folder cannot be listed: " + game_failure;
    if (!scr_failure.empty()) return "its folder \"scr\" cannot be listed: " + scr_failure;
    return "it needs a folder \"scr\" with *.txt files, or one *.vys file";
}

std::optional<std::uint8_t> LookUpKeyName(std::string_view name) {
    int code = Fennisk::KeyCodeFromName(name);
    if (code < 0 || code > 0xFF) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(code);
}

// Each step below either prepares the run or ends it with the status it
// returns.
using EarlyExit = std::optional<int>;

// Help, version, or a command line that cannot be played as written.
EarlyExit AnswerCommandLine(const CommandLineResult& parsed) {
    if (!parsed.command_line) {
        ReportCommandLineProblem(parsed.error);
        return kExitUsage;
    }
    const CommandLine& line = *parsed.command_line;
    if (line.help || line.version) {
        std::fputs(line.help ? CommandLineUsage() : VersionText().c_str(), stdout);
        return std::fflush(stdout) == 0 ? kExitSuccess : kExitFailure;
    }
    for (const ScreenshotRequest& request : line.screenshots) {
        if (line.frames && request.frame > *line.frames) {
            ReportCommandLineProblem("--screenshot " + std::to_string(request.frame) + ":" + request.file +
                                     " asks for a frame after the last one (--frames " +
                                     std::to_string(*line.frames) + ")");
            return kExitUsage;
        }
    }
    return std::nullopt;
}

// The events to replay, read whole before the game starts; the file is named
// relative to where the program was started.
EarlyExit ReadInputEvents(const std::string& input_file, ProgramSettings& settings) {
    if (input_file.empty()) return std::nullopt;
    std::string text;
    std::string error;
    if (!ReadStreamToEnd(input_file, kLargestInputFile, text, error)) {
        // A signal that ended the wait for a pipe needs no message: the
        // exit status tells.
        if (PendingTerminationSignal() != 0) return kExitFailure;
        ReportProblem("cannot read the input file " + input_file + ": " + error);
        return kExitUsage;
    }
    InputFileResult events = ParseInputEvents(text, input_file, &LookUpKeyName);
    if (!events.events) {
        ReportProblem(events.error);
        return kExitUsage;
    }
    settings.replay = std::move(*events.events);
    return std::nullopt;
}

// Screenshot paths made absolute before the run leaves for the game folder.
void AnchorScreenshots(const std::string& start_folder, ProgramSettings& settings) {
    for (ScreenshotRequest& request : settings.screenshots) {
        if (!request.file.empty() && request.file[0] != '/') {
            request.file = start_folder + "/" + request.file;
        }
    }
}

// Makes the game folder the current one; `game_path` receives its real path.
EarlyExit EnterGameFolder(const std::string& named_folder, const std::string& start_folder,
                          std::string& game_path) {
    std::string game_dir = named_folder;
    if (game_dir.empty()) {
        // Where the system cannot tell the program's folder, the current one stands in.
        const std::string program_folder = Lorquin::ProgramFolder();
        game_dir = DefaultGameFolder(start_folder, program_folder.empty() ? "." : program_folder);
    }
    game_path = RealPath(game_dir);
    if (game_path.empty() || chdir(game_path.c_str()) != 0) {
        ReportProblem("cannot open the game folder " + game_dir + ": " + std::strerror(errno));
        return kExitFailure;
    }
    if (const std::optional<std::string> missing = MissingScript()) {
        ReportProblem("no script in the game folder " + game_path + ": " + *missing);
        return kExitFailure;
    }
    return std::nullopt;
}

// Only one windowed run per game: a second one brings the first to the
// front. Headless runs (tests, recordings) show nothing to bring forward.
EarlyExit GuardAgainstSecondStart(bool headless, const std::string& game_path,
                                  std::unique_ptr<InstanceLock>& instance_lock) {
    if (headless) return std::nullopt;
    std::string detail;
    switch (InstanceLock::Acquire(game_path, {}, instance_lock, detail)) {
    case InstanceLock::Outcome::OtherRunning:
        ReportNote(game_path + " is already running; its window was brought to the front" +
                   (detail.empty() ? "" : ": " + detail));
        return kExitSuccess;
    case InstanceLock::Outcome::Unavailable:
        ReportNote("note: cannot guard against a second start (" + detail + ")");
        break;
    case InstanceLock::Outcome::Acquired: break;
    }
    return std::nullopt;
}

int PlayGame(const CommandLine& line, ProgramSettings settings, InstanceLock* instance_lock) {
    std::unique_ptr<Platform> platform = CreateSdlPlatform(line.headless);
    SystemClock system_clock;
    FixedClock fixed_clock;
    Clock& clock = line.fixed_clock ? static_cast<Clock&>(fixed_clock) : system_clock;
    HostState host;
    Program program(*platform, clock, host, std::move(settings), instance_lock);
    return program.Run();
}

int RunGame(int argc, char** argv) {
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const CommandLineResult parsed = ParseCommandLine(arguments);
    if (EarlyExit status = AnswerCommandLine(parsed)) return *status;
    const CommandLine& line = *parsed.command_line;
    if (!line.headless && HasDisplay()) {
        EnableMessageBoxes();
    }

    ProgramSettings settings;
    settings.frames = line.frames;
    settings.headless = line.headless;
    if (EarlyExit status = ReadInputEvents(line.input_file, settings)) return *status;
    settings.screenshots = line.screenshots;
    const std::string start_folder = RealPath(".");
    AnchorScreenshots(start_folder, settings);

    std::string game_path;
    if (EarlyExit status = EnterGameFolder(line.game_dir, start_folder, game_path)) return *status;
    std::unique_ptr<InstanceLock> instance_lock;
    if (EarlyExit status = GuardAgainstSecondStart(line.headless, game_path, instance_lock)) return *status;
    return PlayGame(line, std::move(settings), instance_lock.get());
}

int Main(int argc, char** argv) {
    KeepFrameMemoryForReuse();
    // Owned from the start, so that a signal ends even a message shown
    // before the game runs.
    TerminationSignals signals;
    if (!signals.Installed()) {
        ReportNote(std::string("note: cannot take over SIGTERM, SIGINT and SIGHUP: ") + std::strerror(errno));
    }
    int status = RunGame(argc, argv);
    // A run ended by a signal says so to whoever started it.
    if (int signal_number = signals.Received()) {
        return ExitStatusForSignal(signal_number);
    }
    return status;
}

}  // namespace
}  // namespace Quenmoor

int main(int argc, char** argv) { return Quenmoor::Main(argc, argv); }
