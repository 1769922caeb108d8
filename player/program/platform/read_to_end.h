#pragma once

#include <cstddef>
#include <string>

namespace Quenmoor {

// Reads the file `path` to its end into `contents`: a regular file, or a
// pipe (a FIFO, a shell's "<(...)"), which tells its size only by ending;
// "-" reads the standard input. At most `limit` bytes: a longer stream is
// refused. On failure `error` says why.
[[nodiscard]] bool ReadStreamToEnd(const std::string& path, std::size_t limit, std::string& contents,
                                   std::string& error);

}  // namespace Quenmoor
