#include <lorquin/os/path.h>

#include <sys/stat.h>

#include <lorquin/ascii_case.h>
#include <lorquin/os/encoding.h>
#include <lorquin/os/file_listing.h>

namespace Lorquin {

namespace {

bool Exists(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0;
}

}  // namespace

std::string ResolveScriptPath(std::string_view cp932_path) {
    // Convert first: the trail byte of a Shift-JIS character may be 0x5C,
    // which must not become a separator.
    std::string path = Cp932ToUtf8(cp932_path);
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    if (path.empty() || Exists(path)) return path;

    // Scripts were written for a case-insensitive file system: match each
    // missing component against its folder ignoring ASCII case. The listing
    // is sorted, so the same entry wins on every machine.
    std::string resolved;
    std::size_t start = 0;
    if (path[0] == '/') {
        resolved = "/";
        start = 1;
    }
    bool parent_exists = true;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string component = path.substr(start, end - start);
        const bool last = end == path.size();
        std::string candidate = resolved + component;
        if (parent_exists && !component.empty() && component != "." && component != ".." &&
            !Exists(candidate)) {
            for (const DirectoryEntry& entry : ListFolder(resolved)) {
                if (EqualsFolded(entry.name, component)) {
                    candidate = resolved + entry.name;
                    break;
                }
            }
        }
        parent_exists = parent_exists && Exists(candidate);
        resolved = candidate;
        if (!last) resolved += '/';
        start = end + 1;
    }
    return resolved;
}

}  // namespace Lorquin
