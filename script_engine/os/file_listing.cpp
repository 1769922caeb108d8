#include <lorquin/os/file_listing.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <lorquin/ascii_case.h>

namespace Lorquin {

std::vector<DirectoryEntry> ListFolder(const std::string& folder, std::string_view suffix,
                                       std::string* error_text) {
    namespace fs = std::filesystem;
    std::vector<DirectoryEntry> entries;
    std::error_code error;
    if (error_text) error_text->clear();
    // A missing folder is no failure: it simply holds nothing.
    const auto report = [&] {
        if (error_text && error != std::errc::no_such_file_or_directory) *error_text = error.message();
    };
    fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), error);
    if (error) {
        report();
        return entries;
    }
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) {
            report();
            break;
        }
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
