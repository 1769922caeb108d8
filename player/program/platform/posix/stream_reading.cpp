#include "platform/stream_reading.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/file_descriptor.h"
#include "platform/termination_signals.h"

namespace Quenmoor {
namespace {

// A pipe may stay open without a byte for ever; the wait for it is cut into
// slices this long so that a termination signal that came just before the
// wait began is still noticed.
constexpr int kWaitSliceMilliseconds = 100;

}  // namespace

bool ReadStreamToEnd(const std::string& path, std::size_t limit, std::string& contents, std::string& error) {
    contents.clear();
    const bool standard_input = path == "-";
    const FileDescriptor opened(standard_input ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    const int fd = standard_input ? STDIN_FILENO : opened.Get();
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        error = std::strerror(errno);
        return false;
    }
    // A folder or a device would never end, or end in nonsense.
    if (!S_ISREG(status.st_mode) && !S_ISFIFO(status.st_mode) && !S_ISSOCK(status.st_mode)) {
        error = "not a file or a pipe";
        return false;
    }
    char chunk[64 * 1024];
    for (;;) {
        if (PendingTerminationSignal() != 0) {
            error = "ended by a signal";
            contents.clear();
            return false;
        }
        // The signal handlers restart an interrupted read, so the read waits
        // only once poll says there is something (or the end) to read; poll
        // itself always returns on a signal.
        pollfd watched{fd, POLLIN, 0};
        const int ready = ::poll(&watched, 1, kWaitSliceMilliseconds);
        if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
        if (ready < 0) {
            error = std::strerror(errno);
            return false;
        }
        const ssize_t count = ::read(fd, chunk, sizeof chunk);
        if (count == 0) return true;
        if (count < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            error = std::strerror(errno);
            return false;
        }
        if (contents.size() + static_cast<std::size_t>(count) > limit) {
            error = "longer than " + std::to_string(limit) + " bytes";
            contents.clear();
            return false;
        }
        contents.append(chunk, static_cast<std::size_t>(count));
    }
}

}  // namespace Quenmoor
