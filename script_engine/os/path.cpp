#include <lorquin/os/path.h>

#include <lorquin/os/case_insensitive_path.h>
#include <lorquin/os/encoding.h>

namespace Lorquin {

std::string ScriptPathToUtf8(std::string_view cp932_path) {
    // Convert first: the trail byte of a Shift-JIS character may be 0x5C,
    // which must not become a separator.
    std::string path = Cp932ToUtf8(cp932_path);
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}

std::string ResolveScriptPath(std::string_view cp932_path) {
    const std::string path = ScriptPathToUtf8(cp932_path);
    if (path.empty()) return path;
    if (path[0] == '/') return MatchPathIgnoringCase("/", std::string_view(path).substr(1));
    return MatchPathIgnoringCase("", path);
}

}  // namespace Lorquin
