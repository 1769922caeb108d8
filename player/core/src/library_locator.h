#pragma once

#include <string>

namespace Quenmoor {

struct LibraryLocation {
    // LinksOutside: the name is found, but through a symbolic link that
    // leads out of the allowed folders. Unusable: no loadable file has the
    // name, but something that is no regular file does (a FIFO, a device, a
    // folder, a link that leads nowhere or in a loop).
    enum class Outcome { Found, NotFound, Refused, LinksOutside, Unusable };
    Outcome outcome = Outcome::NotFound;
    // Found: the file to load, every link resolved; LinksOutside: the link;
    // Unusable: the first such name, as found.
    std::string path;
    // Unusable: why that name cannot be loaded, to follow the name: "is a
    // FIFO", or "cannot be followed: " and the system's reason for a link.
    std::string reason;
    // LinksOutside: where the link really leads, so that the author can
    // tell a misplaced library from a planted link.
    std::string target;
};

// Where the library that a LIB statement names lives. Scripts name Windows
// libraries, so "x.dll" (any case) is looked for as "x.so", then "libx.so",
// then as written, and a name without an extension means "x.dll"; each in the game folder (the current
// directory), then in `program_folder`, each path component matched ignoring ASCII case when it does not
// exist as written. A script may only load what lies in those two folders: absolute paths and ".." components
// are refused, and a file whose real path (symbolic links resolved) lies elsewhere is not loaded. Names that
// are no regular file are passed over, so that a later one may still be found; none is ever opened here.
LibraryLocation LocateLibrary(const char* name_cp932, const std::string& program_folder);

}  // namespace Quenmoor
