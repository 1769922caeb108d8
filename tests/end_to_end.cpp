/*
 * Runs the built player as a child process with posix_spawn and gathers its exit status and
 * output. Spawn builds argv and a changed environment and sends the output to files, which Collect
 * or ResultOf read back after waiting. RunQuenmoor runs to the end in a scratch folder.
 * BackgroundRun keeps a run in its own process group, polls /proc for its CPU time or open files,
 * and ends it by a signal. Its pid_ becomes -1 once the child is reaped.
 */
#include "end_to_end.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

extern char** environ;

namespace EndToEnd {

namespace {

// Keeps each inherited entry whose name is neither unset nor set, then appends every set pair: an
// inherited HOME with HOME in set is dropped, and the new HOME comes last.
std::vector<std::string> ChangedEnvironment(const Environment& changes) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        std::string text = *entry;
        // Without '=', find gives npos and the whole entry is taken as the name.
        std::string name = text.substr(0, text.find('='));
        bool dropped = std::find(changes.unset.begin(), changes.unset.end(), name) != changes.unset.end();
        for (const auto& [set_name, value] : changes.set) {
            dropped = dropped || set_name == name;
        }
        if (!dropped) {
            entries.push_back(text);
        }
    }
    for (const auto& [name, value] : changes.set) {
        entries.push_back(name + "=" + value);
    }
    return entries;
}

// Ends with the null entry that argv and envp need; the pointers hold only while `texts` lives
// unchanged.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Starts quenmoor with its stderr going to `output_path`, and its stdout too
// unless the environment keeps it apart in `output_path` + ".stdout";
// `own_group`: in a new process group, whose id is the run's pid.
pid_t Spawn(const std::vector<std::string>& arguments, const Environment& environment,
            const std::string& output_path, bool own_group = false) {
    std::vector<std::string> argv_texts = {environment.program.empty() ? QUENMOOR_PROGRAM
                                                                       : environment.program};
    argv_texts.insert(argv_texts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env_texts = ChangedEnvironment(environment);
    std::vector<char*> argv = Pointers(argv_texts);
    std::vector<char*> envp = Pointers(env_texts);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Actions run in order in the child: stdout opens the file, stderr becomes a copy of it, and
    // only then may stdout be reopened to .stdout, so stderr keeps the first file either way.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (environment.standard_output_apart) {
        std::string stdout_path = output_path + ".stdout";
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdout_path.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    if (!environment.working_directory.empty()) {
        // Queued after the opens, so a relative output_path is opened from the test's own
        // directory.
        posix_spawn_file_actions_addchdir_np(&actions, environment.working_directory.c_str());
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (own_group) {
        // Group 0 makes the child lead a new group whose id is its own pid, which BackgroundRun
        // stores as group_.
        posix_spawnattr_setpgroup(&attributes, 0);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    }
    pid_t pid = -1;
    // posix_spawn takes argv[0] as a path, without a PATH search; a failure leaves pid at -1.
    if (posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0) {
        pid = -1;
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

RunResult ResultOf(int status, const std::string& output_path) {
    RunResult result;
    result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.error_output = ReadText(output_path);
    // When stdout is not kept apart, the .stdout file is absent and reads as an empty string.
    result.standard_output = ReadText(output_path + ".stdout");
    return result;
}

RunResult Collect(pid_t pid, const std::string& output_path) {
    RunResult result;
    if (pid > 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        return ResultOf(status, output_path);
    }
    result.error_output = ReadText(output_path);
    result.standard_output = ReadText(output_path + ".stdout");
    return result;
}

}  // namespace

RunResult RunQuenmoor(const std::vector<std::string>& arguments, const Environment& environment) {
    ScratchFolder scratch;
    std::string output_path = scratch.PathOf("output.txt");
    return Collect(Spawn(arguments, environment, output_path), output_path);
}

BackgroundRun::BackgroundRun(const std::vector<std::string>& arguments, const Environment& environment) {
    // mkstemp creates a unique file, which is closed at once because Spawn reopens it truncated in
    // the child; if mkstemp fails, pid_ stays -1 and started() is false.
    char pattern[] = "/tmp/quenmoor-background-XXXXXX";
    int fd = mkstemp(pattern);
    if (fd >= 0) {
        close(fd);
        output_path_ = pattern;
        pid_ = Spawn(arguments, environment, output_path_, true);
        group_ = pid_;
    }
}

BackgroundRun::~BackgroundRun() {
    if (pid_ > 0) {
        // The leader is killed and reaped first; stop keeps group_, so what the run started is
        // killed next, even after an earlier stop.
        stop(SIGKILL);
    }
    if (group_ > 0) {
        kill(-group_, SIGKILL);
    }
    if (!output_path_.empty()) {
        unlink(output_path_.c_str());
        unlink((output_path_ + ".stdout").c_str());
    }
}

// Waits without a limit; pid_ becomes -1 so that neither the destructor nor a second stop waits
// again.
RunResult BackgroundRun::stop(int signal_number) {
    if (pid_ > 0) {
        kill(pid_, signal_number);
    }
    RunResult result = Collect(pid_, output_path_);
    pid_ = -1;
    return result;
}

std::optional<RunResult> BackgroundRun::StopWithin(int signal_number, std::chrono::milliseconds limit) {
    if (pid_ <= 0) {
        return std::nullopt;
    }
    auto start = std::chrono::steady_clock::now();
    // Signal 0 sends nothing, so the loop only waits for the run to end by itself.
    kill(pid_, signal_number);
    for (;;) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return ResultOf(status, output_path_);
        }
        if (std::chrono::steady_clock::now() - start > limit) {
            stop(SIGKILL);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool BackgroundRun::WaitForCpuTime(std::chrono::milliseconds cpu, std::chrono::milliseconds limit) {
    const long ticks_per_second = sysconf(_SC_CLK_TCK);
    auto start = std::chrono::steady_clock::now();
    while (pid_ > 0 && std::chrono::steady_clock::now() - start < limit) {
        std::ifstream stat_file("/proc/" + std::to_string(pid_) + "/stat");
        std::string stat((std::istreambuf_iterator<char>(stat_file)), {});
        // utime and stime are the 14th and 15th fields; the name (2nd) is in
        // parentheses and may hold spaces.
        std::size_t after_name = stat.rfind(')');
        // An empty read, as when the /proc entry is already gone, gives false.
        if (after_name == std::string::npos) {
            return false;
        }
        // Skipping ') ' lands on the state, field 3; a state of Z means the run has ended.
        std::istringstream fields(stat.substr(after_name + 2));
        std::string state;
        fields >> state;
        if (state == "Z") {
            return false;
        }
        std::string skipped;
        for (int field = 4; field < 14; ++field) {
            fields >> skipped;
        }
        long user = 0;
        long system = 0;
        fields >> user >> system;
        // Ticks to milliseconds: 25 ticks at 100 per second are 250 ms, which reaches a cpu of
        // 250.
        if ((user + system) * 1000 / ticks_per_second >= cpu.count()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool BackgroundRun::WaitForOpenFile(const std::string& path, std::chrono::milliseconds limit) {
    std::error_code missing;
    // The fd links hold canonical paths, so the wanted path is resolved the same way; a file that
    // does not exist gives false at once.
    const std::filesystem::path wanted = std::filesystem::canonical(path, missing);
    if (missing) return false;
    const std::filesystem::path descriptors = "/proc/" + std::to_string(pid_) + "/fd";
    auto start = std::chrono::steady_clock::now();
    while (pid_ > 0 && std::chrono::steady_clock::now() - start < limit) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(descriptors, error)) {
            std::error_code unreadable;
            if (std::filesystem::read_symlink(entry.path(), unreadable) == wanted) {
                return true;
            }
        }
        // A player that has ended stays to be reaped by the stop, which
        // keeps its status and output for the test's message.
        siginfo_t ended{};
        // With WNOHANG, waitid returns 0 with si_pid 0 while the child still runs, hence the check
        // on the pid.
        if (waitid(P_PID, static_cast<id_t>(pid_), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            ended.si_pid == pid_) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Signal 0 succeeds while any member of the group exists, including a leader that is not yet
// reaped.
bool BackgroundRun::AnyProcessLeft() const { return group_ > 0 && kill(-group_, 0) == 0; }

std::string GamePath(const std::string& name) { return std::string(END_TO_END_GAMES) + "/" + name; }

std::string InputPath(const std::string& name) { return std::string(END_TO_END_INPUTS) + "/" + name; }

std::string DemoGamePath() { return END_TO_END_DEMO; }

}  // namespace EndToEnd
