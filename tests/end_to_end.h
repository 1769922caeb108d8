#pragma once

// Helpers of the end-to-end tests: run the built player on a game folder,
// read the screenshots it wrote.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <lorquin/testing/scratch_folder.h>

namespace EndToEnd {

using Lorquin::Testing::ScratchFolder;

struct RunResult {
    int exit_status = -1;         // -1: did not exit normally (killed by a signal)
    std::string error_output;     // stderr, and stdout unless kept apart
    std::string standard_output;  // stdout when kept apart
};

// Changes to the test's environment for one run of the player.
struct Environment {
    std::vector<std::string> unset;
    std::vector<std::pair<std::string, std::string>> set;
    // Where the player starts; empty: where the test runs.
    std::string working_directory = {};
    // The player to run; empty: the one this build made.
    std::string program = {};
    // stdout goes to RunResult::standard_output instead of joining stderr.
    bool standard_output_apart = false;
};

// Runs quenmoor with the arguments; stdout and stderr are collected.
RunResult RunQuenmoor(const std::vector<std::string>& arguments, const Environment& environment = {});

// A run of quenmoor in the background, ended by a signal. It runs in a
// process group of its own, so that what it started can be found too.
class BackgroundRun {
public:
    BackgroundRun(const std::vector<std::string>& arguments, const Environment& environment = {});
    ~BackgroundRun();
    BackgroundRun(const BackgroundRun&) = delete;
    BackgroundRun& operator=(const BackgroundRun&) = delete;

    bool started() const { return pid_ > 0; }
    // Sends the signal and waits for the end; what the run said and its
    // exit status.
    RunResult stop(int signal_number);
    // Sends the signal (0: none, only waits) and waits at most `limit` for
    // the end; nothing when the run had to be killed.
    std::optional<RunResult> StopWithin(int signal_number, std::chrono::milliseconds limit);
    // Waits (at most `limit`) until the run has used `cpu` of processor time:
    // a script looping in it does so quickly. False when it ended first or
    // the limit passed.
    bool WaitForCpuTime(std::chrono::milliseconds cpu, std::chrono::milliseconds limit);
    // Waits (at most `limit`) until the run holds the file `path` open: it
    // has reached the point where it reads it. False when it ended first or
    // the limit passed.
    bool WaitForOpenFile(const std::string& path, std::chrono::milliseconds limit);
    // True while a process of the run's group (the run or anything it started)
    // is still there.
    bool AnyProcessLeft() const;

private:
    int pid_ = -1;
    int group_ = -1;
    std::string output_path_;
};

// The game folder games/<name> of the source tree.
std::string GamePath(const std::string& name);
// The input file inputs/<name> of the source tree.
std::string InputPath(const std::string& name);
// The demo game as the build puts it together (scripts and drawn pictures).
std::string DemoGamePath();

// A picture read from a PNG file: width x height ARGB pixels, top row first.
// Decoded by SDL_image directly, apart from the player's own picture
// loading (colour key, cells), so that a fault there cannot hide in what a
// test sees.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
    std::uint32_t at(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
    // Whether a pixel of `colour` lies in the rectangle (right and bottom
    // outside).
    bool Has(std::uint32_t colour, int left, int top, int right, int bottom) const {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                if (at(x, y) == colour) return true;
            }
        }
        return false;
    }
};

std::optional<Picture> LoadPng(const std::string& path);

}  // namespace EndToEnd
