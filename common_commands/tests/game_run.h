#pragma once

// Running small games through the built player, headless with a fixed
// clock, and reading back the screenshots it wrote.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fennisk/testing/recording_render_device.h>
#include <fennisk/vyn_texture.h>

extern char** environ;

namespace pirrelt_test {

struct GameResult {
    int exit_status = -1;  // -1: did not exit normally
    std::string output;    // stdout and stderr
};

// Runs `quenmoor --headless --fixed-clock --frames N [--input FILE]
// [--screenshot F:FILE ...] GAME_DIR`; screenshot k is written to
// GAME_DIR/shot<k>.png for each frame k of `shots`.
inline GameResult RunGame(const std::string& program, const std::string& game, int frames,
                          const std::vector<int>& shots, const std::string& input_file = {}) {
    std::vector<std::string> arguments = {program, "--headless", "--fixed-clock", "--frames",
                                          std::to_string(frames)};
    if (!input_file.empty()) {
        arguments.push_back("--input");
        arguments.push_back(input_file);
    }
    for (int shot : shots) {
        arguments.push_back("--screenshot");
        arguments.push_back(std::to_string(shot) + ":" + game + "/shot" + std::to_string(shot) + ".png");
    }
    arguments.push_back(game);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::string output_path = game + "/output.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    GameResult result;
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream output(output_path, std::ios::binary);
    std::ostringstream text;
    text << output.rdbuf();
    result.output = text.str();
    return result;
}

// A screenshot decoded by the graphics library onto the recording device
// (a FakeHost must be installed): ARGB pixels, x and y in window pixels.
// Pure green would be taken by the colour key; the games avoid it.
class Screenshot {
public:
    Screenshot() = default;
    // The picture belongs to the texture: a moved screenshot keeps it, a
    // copied texture would not have it.
    Screenshot(Screenshot&&) noexcept = default;
    Screenshot& operator=(Screenshot&&) noexcept = default;
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    bool Load(const std::string& path) {
        if (!texture_.LoadImageA(path.c_str()) || !texture_.texture) return false;
        picture_ = dynamic_cast<const Fennisk::Testing::FakeTexture*>(texture_.texture.get());
        return picture_ != nullptr && texture_.width == 640 && texture_.height == 480;
    }
    std::uint32_t At(int x, int y) const { return picture_->Pixel(x, y); }

private:
    Fennisk::vynTexture texture_;
    const Fennisk::Testing::FakeTexture* picture_ = nullptr;
};

}  // namespace pirrelt_test
