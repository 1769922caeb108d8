#include "platform/read_to_end.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <lorquin/os/file_descriptor.h>
#include <lorquin/os/stream_reading.h>

#include "platform/termination_signals.h"

namespace Quenmoor {

bool ReadStreamToEnd(const std::string& path, std::size_t limit, std::string& contents, std::string& error) {
    contents.clear();
    const bool standard_input = path == "-";
    // Without O_NONBLOCK, opening a FIFO waits for a writer, and a signal's
    // handler resumes that wait. The read below waits for one instead, and
    // reads nothing until a writer came and wrote or went.
    const Lorquin::FileDescriptor opened(
        standard_input ? -1 : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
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
    // A pipe may stay open without a byte for ever: a termination signal
    // must still end the wait.
    int failure = 0;
    const Lorquin::StreamEnd end = Lorquin::ReadToEndWithin(
        fd, limit, [] { return PendingTerminationSignal() != 0; },
        [&contents](std::string_view piece) { contents.append(piece); }, failure);
    switch (end) {
    case Lorquin::StreamEnd::Reached: return true;
    case Lorquin::StreamEnd::TooLong: error = "longer than " + std::to_string(limit) + " bytes"; break;
    case Lorquin::StreamEnd::Stopped: error = "ended by a signal"; break;
    case Lorquin::StreamEnd::Failed: error = std::strerror(failure); break;
    }
    contents.clear();
    return false;
}

}  // namespace Quenmoor
