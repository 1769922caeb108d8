#include <lorquin/os/file_listing.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <lorquin/ascii_case.h>

namespace Lorquin {

std::vector<DirectoryEntry> ListFolder(const std::string& folder, std::string_view suffix) {
    namespace fs = std::filesystem;
    std::vector<DirectoryEntry> entries;
    std::error_code error;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), error);
    if (error) return entries;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) break;
        std::string name = it->path().filename().string();
        if (!EndsWithFolded(name, suffix)) continue;
        std::error_code type_error;
        const bool is_directory = it->is_directory(type_error);
        entries.push_back({std::move(name), is_directory});
    }
    // Directory order differs between file systems; the games were made on
    // one that lists names upper-cased, and the first script file and the
    // archive that wins a shared entry depend on that order.
    std::sort(entries.begin(), entries.end(), [](const DirectoryEntry& a, const DirectoryEntry& b) {
        const int folded = CompareUpperCased(a.name, b.name);
        return folded != 0 ? folded < 0 : a.name < b.name;
    });
    return entries;
}

}  // namespace Lorquin
