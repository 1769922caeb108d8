#pragma once

#include <cstddef>
#include <string>

namespace Quenmoor {

// Writes `size` bytes as the whole content of the file `path` (created, or
// emptied first), and reports every failure: of opening, of any write (a
// full disk, a size limit) and of closing. On failure `error` says why, and
// a regular file this call created is removed again, so that no cut file is
// left behind; a file that was there before, or a device, is never removed.
[[nodiscard]] bool WriteWholeFile(const std::string& path, const void* bytes, std::size_t size,
                                  std::string& error);

}  // namespace Quenmoor
