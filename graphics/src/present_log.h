#pragma once

// Where the end of every presented frame is logged (microseconds of the
// monotonic clock, one a line), for measuring frame intervals.

#include <cstdio>
#include <memory>

namespace Fennisk {

class PresentLog {
public:
    // Logs from now on into the file at `path`; a message on stderr when it
    // cannot be written.
    void Open(const char* path);
    // Logs the time now; nothing when no file is open.
    void Write();

private:
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{nullptr, &std::fclose};
};

}  // namespace Fennisk
