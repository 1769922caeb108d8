/*
 * Picks the folder to play when none is named. Only the folder's top level is scanned, and the
 * scan stops at the first directory named "scr" or the first other entry ending in ".vys", both
 * compared ignoring ASCII case. A folder that cannot be opened counts as no game.
 */
#include "game_folder.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include <lorquin/ascii_case.h>

namespace Quenmoor {

bool LooksLikeGameFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        return false;
    }
    for (const std::filesystem::directory_entry& entry : entries) {
        std::string name = entry.path().filename().string();
        std::error_code ignored;
        // An entry whose type cannot be read is treated as not being a directory, so it is still
        // checked for the ".vys" ending.
        if (entry.is_directory(ignored)) {
            if (Lorquin::EqualsFolded(name, "scr")) {
                return true;
            }
        } else if (name.size() > 4 && Lorquin::EndsWithFolded(name, ".vys")) {
            return true;
        }
    }
    return false;
}

std::string DefaultGameFolder(const std::string& current_folder, const std::string& program_folder) {
    return LooksLikeGameFolder(current_folder) ? current_folder : program_folder;
}

}  // namespace Quenmoor
