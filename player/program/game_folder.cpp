#include "game_folder.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace Quenmoor {
namespace {

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool LooksLikeGameFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        return false;
    }
    for (const std::filesystem::directory_entry& entry : entries) {
        std::string name = entry.path().filename().string();
        std::error_code ignored;
        if (entry.is_directory(ignored)) {
            if (EqualIgnoringAsciiCase(name, "scr")) {
                return true;
            }
        } else if (name.size() > 4 &&
                   EqualIgnoringAsciiCase(std::string_view(name).substr(name.size() - 4), ".vys")) {
            return true;
        }
    }
    return false;
}

std::string DefaultGameFolder(const std::string& current_folder, const std::string& program_folder) {
    return LooksLikeGameFolder(current_folder) ? current_folder : program_folder;
}

}  // namespace Quenmoor
