#include "end_to_end.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace EndToEnd {

RunResult RunQuenmoor(const std::vector<std::string>& arguments) {
    ScratchFolder scratch;
    std::string output_path = scratch.path("output.txt");
    std::vector<char*> argv;
    std::string program = QUENMOOR_PROGRAM;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    RunResult result;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream output(output_path, std::ios::binary);
    std::ostringstream text;
    text << output.rdbuf();
    result.error_output = text.str();
    return result;
}

std::string GamePath(const std::string& name) {
    return std::string(END_TO_END_GAMES) + "/" + name;
}

std::string InputPath(const std::string& name) {
    return std::string(END_TO_END_INPUTS) + "/" + name;
}

ScratchFolder::ScratchFolder() {
    char pattern[] = "/tmp/quenmoor-end-to-end-XXXXXX";
    if (mkdtemp(pattern)) {
        path_ = pattern;
    }
}

ScratchFolder::~ScratchFolder() {
    if (!path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
}

}  // namespace EndToEnd
