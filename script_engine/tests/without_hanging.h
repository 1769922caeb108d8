#pragma once

// Runs a step that might block for ever (opening a named pipe that has no
// writer) in a child process with an alarm, so that a test fails instead of
// hanging when the step blocks. The child reports what it saw as a text.

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <optional>
#include <string>

namespace lorquin_test {

constexpr unsigned kBlockedAfterSeconds = 5;

// The text `step` returned, or nothing when it did not finish within the
// alarm (or the child died otherwise).
inline std::optional<std::string> RunWithoutHanging(const std::function<std::string()>& step) {
    int channel[2];
    if (pipe(channel) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        return std::nullopt;
    }
    if (child == 0) {
        close(channel[0]);
        alarm(kBlockedAfterSeconds);
        const std::string seen = step();
        std::size_t written = 0;
        while (written < seen.size()) {
            const ssize_t now = write(channel[1], seen.data() + written, seen.size() - written);
            if (now <= 0) _exit(2);
            written += static_cast<std::size_t>(now);
        }
        _exit(0);
    }
    close(channel[1]);
    std::string seen;
    char buffer[256];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
        seen.append(buffer, static_cast<std::size_t>(got));
    close(channel[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return seen;
}

// Makes a named pipe at `path`; nothing ever writes to it.
inline bool MakeFifo(const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }

}  // namespace lorquin_test
