/*
 * Resolves a path relative to a folder, matching each component while ignoring ASCII case wherever
 * the exact spelling does not exist. The whole path is first tried as written. Failing that,
 * components are walked left to right: each is checked exactly, then searched for in the parent's
 * listing with EqualsFolded. Once a component is found nowhere, every later one is kept as
 * written.
 */
#include <lorquin/os/case_insensitive_path.h>

#include <sys/stat.h>

#include <lorquin/ascii_case.h>
#include <lorquin/os/file_listing.h>

namespace Lorquin {

namespace {

bool Exists(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0;
}

}  // namespace

std::string MatchPathIgnoringCase(std::string_view folder, std::string_view relative) {
    std::string resolved(folder);
    if (!resolved.empty() && resolved.back() != '/') resolved += '/';
    const std::string as_written = resolved + std::string(relative);
    if (Exists(as_written)) return as_written;

    bool parent_exists = true;
    std::size_t start = 0;
    // The `<=` lets an empty last component through: "a/" gives "a" and then "", and an empty
    // `relative` leaves `resolved` unchanged.
    while (start <= relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        const std::string_view component = relative.substr(start, end - start);
        const bool last = end == relative.size();
        std::string candidate = resolved + std::string(component);
        // Below a folder that does not exist nothing can match; the listing
        // is not even asked.
        bool exists = parent_exists && Exists(candidate);
        if (parent_exists && !exists && !component.empty() && component != "." && component != "..") {
            for (const DirectoryEntry& entry : ListFolder(resolved)) {
                if (EqualsFolded(entry.name, component)) {
                    candidate = resolved + entry.name;
                    exists = true;
                    break;
                }
            }
        }
        // Only a found component lets the next one be searched for.
        parent_exists = exists;
        resolved = std::move(candidate);
        if (!last) resolved += '/';
        start = end + 1;
    }
    return resolved;
}

}  // namespace Lorquin
