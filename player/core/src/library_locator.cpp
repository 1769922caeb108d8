#include "src/library_locator.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <lorquin/ascii_case.h>
#include <lorquin/os/case_insensitive_path.h>
#include <lorquin/os/path.h>

namespace Quenmoor {
namespace {

std::vector<std::string> SplitComponents(const std::string& path) {
    std::vector<std::string> components;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) components.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return components;
}

bool EndsWithDll(const std::string& name) { return Lorquin::EndsWithFolded(name, ".dll"); }

// Why a name that exists is no file to load, by what it is (after its
// links); empty for a regular file.
std::string WhyNotLoadable(const std::filesystem::file_status& status) {
    using std::filesystem::file_type;
    switch (status.type()) {
    case file_type::regular: return {};
    case file_type::directory: return "is a folder";
    case file_type::fifo: return "is a FIFO";
    case file_type::block:
    case file_type::character: return "is a device";
    case file_type::socket: return "is a socket";
    default: return "is not a regular file";
    }
}

// Empty when `path` is a regular file (after its links) or does not exist at
// all; otherwise why it cannot be loaded. Only the file's status is read: a
// FIFO is never opened.
std::string ReasonNotLoadable(const std::string& path, bool& exists) {
    std::error_code error;
    const std::filesystem::file_status own = std::filesystem::symlink_status(path, error);
    exists = !error && std::filesystem::exists(own);
    if (!exists) return {};
    const std::filesystem::file_status target = std::filesystem::status(path, error);
    // A link that leads nowhere or in a loop: the system says which.
    if (error) return "cannot be followed: " + error.message();
    return WhyNotLoadable(target);
}

// The path with every symbolic link and "." resolved; empty when it cannot be.
std::filesystem::path Resolved(const std::string& path) {
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::canonical(path, error);
    return error ? std::filesystem::path() : resolved;
}

// Whether `file` lies in `folder` or below it, compared component by
// component so that "/games/a" does not contain "/games/ab/x.so".
bool LiesInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    if (file.empty() || folder.empty()) return false;
    auto file_part = file.begin();
    for (const std::filesystem::path& folder_part : folder) {
        if (file_part == file.end() || *file_part != folder_part) return false;
        ++file_part;
    }
    return file_part != file.end();
}

// `folder` joined with the components, each matched ignoring ASCII case
// when it does not exist as written.
std::string MatchIgnoringCase(const std::string& folder, const std::vector<std::string>& components) {
    std::string relative;
    for (const std::string& component : components) {
        if (!relative.empty()) relative += '/';
        relative += component;
    }
    return Lorquin::MatchPathIgnoringCase(folder, relative);
}

}  // namespace

LibraryLocation LocateLibrary(const char* name_cp932, const std::string& program_folder) {
    LibraryLocation location;
    if (!name_cp932 || !*name_cp932) return location;

    const std::string name = Lorquin::ScriptPathToUtf8(name_cp932);
    std::vector<std::string> components = SplitComponents(name);
    if (name.empty()) return location;
    if (name.front() == '/') {
        location.outcome = LibraryLocation::Outcome::Refused;
        return location;
    }
    for (const std::string& component : components) {
        if (component == "..") {
            location.outcome = LibraryLocation::Outcome::Refused;
            return location;
        }
    }
    if (components.empty()) return location;

    // The Windows loader adds ".dll" to a file name without an extension.
    if (components.back().find('.') == std::string::npos) components.back() += ".dll";

    std::vector<std::vector<std::string>> candidates;
    const std::string file = components.back();
    if (EndsWithDll(file)) {
        const std::string stem = file.substr(0, file.size() - 4);
        for (const std::string& replacement : {stem + ".so", "lib" + stem + ".so"}) {
            std::vector<std::string> candidate = components;
            candidate.back() = replacement;
            candidates.push_back(std::move(candidate));
        }
    }
    candidates.push_back(components);

    std::vector<std::string> folders{"."};
    if (!program_folder.empty()) folders.push_back(program_folder);
    for (const std::string& folder : folders) {
        for (const std::vector<std::string>& candidate : candidates) {
            std::string path = MatchIgnoringCase(folder, candidate);
            bool exists = false;
            std::string reason = ReasonNotLoadable(path, exists);
            if (!exists) continue;
            if (!reason.empty()) {
                // Reported only when no later name is a file to load.
                if (location.outcome == LibraryLocation::Outcome::NotFound) {
                    location.outcome = LibraryLocation::Outcome::Unusable;
                    location.path = std::move(path);
                    location.reason = std::move(reason);
                }
                continue;
            }
            // A symbolic link, of the file or of a folder on its way, may
            // lead anywhere; what counts is where the file really is. The
            // resolved path is the one loaded, so no link is followed twice.
            const std::filesystem::path real_file = Resolved(path);
            bool inside = false;
            for (const std::string& allowed : folders)
                inside = inside || LiesInside(real_file, Resolved(allowed));
            location.outcome =
                inside ? LibraryLocation::Outcome::Found : LibraryLocation::Outcome::LinksOutside;
            location.path = inside ? real_file.string() : path;
            location.reason.clear();
            if (!inside) location.target = real_file.string();
            return location;
        }
    }
    return location;
}

}  // namespace Quenmoor
