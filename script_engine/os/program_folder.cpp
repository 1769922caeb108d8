#include <lorquin/os/program_folder.h>

#include <filesystem>
#include <system_error>

namespace Lorquin {

std::string ProgramFolder() {
    // The kernel's link names the program's file itself, however the program
    // was started (a relative path, a search of PATH, a symbolic link).
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return program.parent_path().string();
}

}  // namespace Lorquin
