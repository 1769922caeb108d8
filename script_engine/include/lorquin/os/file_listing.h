#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <lorquin/lorquin_export.h>

namespace Lorquin {

struct DirectoryEntry {
    std::string name;  // the name as stored in the folder (UTF-8 here, no folder part)
    bool is_directory;
};

// The entries of `folder` (a path to open here, "" for the current folder)
// whose names end in `suffix` (ASCII case ignored; "" lists every entry),
// "." and ".." left out, sorted by name compared upper-cased (ASCII only; ties
// by the bytes), the order of the file system the games were made on, so that
// every machine sees the same order. A missing folder gives none.
// When `error` is given it receives why a folder that is there could not be
// listed (such as "Too many open files"), and stays empty otherwise.
LORQUIN_API std::vector<DirectoryEntry> ListFolder(const std::string& folder, std::string_view suffix = {},
                                                   std::string* error = nullptr);

}  // namespace Lorquin
