#include <lorquin/os/stream_reading.h>

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace Lorquin {
namespace {

// A signal that comes just before the wait begins does not interrupt it;
// waiting in slices this long still notices it soon.
constexpr int kWaitSliceMilliseconds = 100;
constexpr std::size_t kPieceSize = 64 * 1024;

}  // namespace

StreamEnd ReadToEndWithin(int descriptor, std::uint64_t limit, const StopQuestion& stop,
                          const PieceTaker& take, int& error) {
    error = 0;
    char piece[kPieceSize];
    std::uint64_t taken = 0;
    for (;;) {
        if (stop && stop()) return StreamEnd::Stopped;
        // Signal handlers may restart an interrupted read, so a read starts
        // only once poll says there is something (or the end) to read; poll
        // itself always returns on a signal. A file is always ready.
        pollfd watched{descriptor, POLLIN, 0};
        const int ready = ::poll(&watched, 1, kWaitSliceMilliseconds);
        if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
        if (ready < 0) {
            error = errno;
            return StreamEnd::Failed;
        }
        // Always a whole piece, also near the limit: some kernel files
        // (/proc/self/pagemap) refuse reads of other sizes. What passes the
        // limit is never taken.
        const ssize_t count = ::read(descriptor, piece, kPieceSize);
        if (count == 0) return StreamEnd::Reached;
        if (count < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            error = errno;
            return StreamEnd::Failed;
        }
        if (static_cast<std::uint64_t>(count) > limit - taken) return StreamEnd::TooLong;
        taken += static_cast<std::uint64_t>(count);
        take(std::string_view(piece, static_cast<std::size_t>(count)));
    }
}

}  // namespace Lorquin
