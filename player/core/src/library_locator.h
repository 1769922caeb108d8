#pragma once

#include <string>

namespace Quenmoor {

struct LibraryLocation {
    // LinksOutside: the name is found, but through a symbolic link that
    // leads out of the allowed folders.
    enum class Outcome { Found, NotFound, Refused, LinksOutside };
    Outcome outcome = Outcome::NotFound;
    // Found: the file to load, every link resolved; LinksOutside: the link.
    std::string path;
};

// Where the library that a LIB statement names lives. Scripts name Windows
// libraries, so "x.dll" (any case) is looked for as "x.so", then "libx.so",
// then as written, and a name without an extension means "x.dll"; each in the game folder (the current
// directory), then in `program_folder`, each path component matched ignoring ASCII case when it does not
// exist as written. A script may only load what lies in those two folders: absolute paths and ".." components
// are refused, and a file whose real path (symbolic links resolved) lies elsewhere is not loaded.
LibraryLocation LocateLibrary(const char* name_cp932, const std::string& program_folder);

}  // namespace Quenmoor
