#pragma once

#include <string>

namespace Quenmoor {

struct LibraryLocation {
    enum class Outcome { Found, NotFound, Refused };
    Outcome outcome = Outcome::NotFound;
    std::string path;  // the file to load when found
};

// Where the library that a LIB statement names lives. Scripts name Windows
// libraries, so "x.dll" (any case) is looked for as "x.so", then "libx.so",
// then as written; each in the game folder (the current directory), then in
// `program_folder`, each path component matched ignoring ASCII case when it
// does not exist as written. A script may only load what lies in those two
// folders: absolute paths and ".." components are refused.
LibraryLocation LocateLibrary(const char* name_cp932, const std::string& program_folder);

}  // namespace Quenmoor
