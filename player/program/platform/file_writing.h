#pragma once

#include <cstddef>
#include <string>

namespace Quenmoor {

// Writes `size` bytes as the whole content of the file `path`, and reports
// every failure: of opening, of any write (a full disk, a size limit), of
// flushing and of closing. On failure `error` says why.
//
// A regular file, or one not there yet, is written as a new file beside it
// that takes its name only once it is whole: a failure leaves what was there
// before and nothing else. A symbolic link is followed, and the file it
// points to is made or replaced; the link stays. A FIFO or a device is
// written into as it is; a FIFO without a reader is waited for. A
// termination signal ends every wait (`error` then says so).
[[nodiscard]] bool WriteWholeFile(const std::string& path, const void* bytes, std::size_t size,
                                  std::string& error);

}  // namespace Quenmoor
