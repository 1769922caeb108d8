#include "platform/file_writing.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <lorquin/os/file_descriptor.h>

#include "platform/termination_signals.h"

namespace Quenmoor {
namespace {

using Lorquin::FileDescriptor;

constexpr mode_t kNewFileMode = 0644;
// Written a piece at a time, so that a termination signal is looked at
// between the pieces however slowly the other end takes them.
constexpr std::size_t kPieceSize = 64 * 1024;
// A FIFO gives no sign when a reader comes: it is looked for again this
// often, and a termination signal ends the wait in between.
constexpr int kWaitSliceMilliseconds = 100;
// As many links as the system itself follows before it calls it a loop.
constexpr int kMostLinksFollowed = 40;
// Room left in a file name for the temporary's own marks.
constexpr std::size_t kLongestKeptName = NAME_MAX - 40;
constexpr int kTemporaryNameTries = 100;

// How a target is written.
enum class Way {
    Replace,  // a regular file, or none yet: written beside it and renamed over it
    Stream,   // a FIFO or a device: written into, as it is
};

struct Target {
    Way way = Way::Replace;
    std::string path;  // where it is written: the file a link points to
    bool exists = false;
    mode_t mode = 0;  // permissions of the regular file replaced
};

bool Stopped() { return PendingTerminationSignal() != 0; }

// Waits until `fd` can take more or a termination signal comes, at most one
// slice; `fd` -1 waits the slice unless the signal comes.
void WaitForRoomOrSignal(int fd) {
    pollfd watched[2] = {{fd, POLLOUT, 0}, {TerminationWakeDescriptor(), POLLIN, 0}};
    ::poll(watched, 2, kWaitSliceMilliseconds);
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where the symbolic link `link` points, read as the system reads it: a
// relative target from the link's own folder.
bool FollowLink(const std::string& link, std::string& target, int& error) {
    char buffer[PATH_MAX + 1];
    const ssize_t length = ::readlink(link.c_str(), buffer, sizeof buffer);
    if (length < 0) {
        error = errno;
        return false;
    }
    if (static_cast<std::size_t>(length) >= sizeof buffer) {
        error = ENAMETOOLONG;
        return false;
    }
    const std::string points_to(buffer, static_cast<std::size_t>(length));
    target = points_to[0] == '/' ? points_to : FolderOf(link) + "/" + points_to;
    return true;
}

// Decides how to write `path` from what is there (links followed): a new or
// regular file is replaced whole, a FIFO or a device is written into.
bool FindTarget(const std::string& path, Target& target, int& error) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            error = EISDIR;
            return false;
        }
        if (!S_ISREG(status.st_mode)) {
            target = {Way::Stream, path, true, 0};
            return true;
        }
        target = {Way::Replace, path, true, static_cast<mode_t>(status.st_mode & 0777)};
        struct stat link_status {};
        if (::lstat(path.c_str(), &link_status) == 0 && S_ISLNK(link_status.st_mode)) {
            // The file the link points to is replaced; the link stays.
            char* real = ::realpath(path.c_str(), nullptr);
            if (!real) {
                error = errno;
                return false;
            }
            target.path = real;
            std::free(real);
        }
        return true;
    }
    if (errno != ENOENT) {
        error = errno;
        return false;
    }
    // Nothing there, or a link to a file that does not exist yet: that file
    // is made, as opening the link for writing would make it.
    std::string current = path;
    for (int links = 0;; ++links) {
        struct stat link_status {};
        if (::lstat(current.c_str(), &link_status) != 0) {
            if (errno != ENOENT) {
                error = errno;
                return false;
            }
            break;
        }
        if (!S_ISLNK(link_status.st_mode)) {
            // Made between the two looks: take it as it is now.
            if (S_ISDIR(link_status.st_mode)) {
                error = EISDIR;
                return false;
            }
            target = {S_ISREG(link_status.st_mode) ? Way::Replace : Way::Stream, current, true,
                      static_cast<mode_t>(link_status.st_mode & 0777)};
            return true;
        }
        if (links == kMostLinksFollowed) {
            error = ELOOP;
            return false;
        }
        if (!FollowLink(current, current, error)) return false;
    }
    if (NameOf(current).empty()) {
        error = EISDIR;
        return false;
    }
    target = {Way::Replace, current, false, 0};
    return true;
}

// Writes all of `bytes`, a piece at a time; a descriptor that takes no more
// for now (a FIFO whose reader is slow) is waited for, until a signal comes.
bool WritePieces(int fd, const unsigned char* bytes, std::size_t size, int& failure) {
    while (size > 0) {
        if (Stopped()) {
            failure = 0;
            return false;
        }
        const ssize_t written = ::write(fd, bytes, std::min(size, kPieceSize));
        if (written < 0) {
            if (errno == EAGAIN) {
                WaitForRoomOrSignal(fd);
                continue;
            }
            if (errno == EINTR) continue;
            failure = errno;
            return false;
        }
        if (written == 0) {
            failure = EIO;
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Keeps SIGPIPE from ending the program while it writes into a FIFO: a
// reader that goes early is a failed write with its reason (EPIPE).
class BrokenPipeAsFailure {
public:
    BrokenPipeAsFailure() {
        sigset_t pipe_signal;
        sigemptyset(&pipe_signal);
        sigaddset(&pipe_signal, SIGPIPE);
        sigset_t pending;
        held_ = ::pthread_sigmask(SIG_BLOCK, &pipe_signal, &previous_) == 0;
        already_pending_ = held_ && ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    }
    ~BrokenPipeAsFailure() {
        if (!held_) return;
        sigset_t pipe_signal;
        sigemptyset(&pipe_signal);
        sigaddset(&pipe_signal, SIGPIPE);
        if (!already_pending_) {
            // Take the signal our own write raised, so that it does not act
            // once unblocked.
            const timespec now{};
            while (::sigtimedwait(&pipe_signal, nullptr, &now) < 0 && errno == EINTR) {}
        }
        ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    BrokenPipeAsFailure(const BrokenPipeAsFailure&) = delete;
    BrokenPipeAsFailure& operator=(const BrokenPipeAsFailure&) = delete;

private:
    sigset_t previous_{};
    bool held_ = false;
    bool already_pending_ = false;
};

// Writes into a FIFO or a device as it is. A FIFO without a reader is
// waited for; neither that wait nor a slow reader keeps a signal waiting.
bool WriteIntoStream(const std::string& path, const unsigned char* bytes, std::size_t size, int& failure) {
    FileDescriptor fd;
    for (;;) {
        if (Stopped()) {
            failure = 0;
            return false;
        }
        // Without O_NONBLOCK, opening a FIFO waits for a reader, and a
        // signal's handler resumes that wait.
        fd = FileDescriptor(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (fd.Valid()) break;
        const int open_error = errno;
        if (open_error == EINTR) continue;
        struct stat status {};
        if (open_error == ENXIO && ::stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode)) {
            // No reader yet.
            WaitForRoomOrSignal(-1);
            continue;
        }
        failure = open_error;
        return false;
    }
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0) {
        failure = errno;
        return false;
    }
    if (S_ISREG(status.st_mode) || S_ISDIR(status.st_mode)) {
        // Changed since it was looked at: never written into in place.
        failure = EAGAIN;
        return false;
    }
    BrokenPipeAsFailure broken_pipe_as_failure;
    if (!WritePieces(fd.Get(), bytes, size, failure)) return false;
    // Some devices report a failed write only when they are closed.
    if (::close(fd.Release()) != 0 && errno != EINTR) {
        failure = errno;
        return false;
    }
    return true;
}

// A new file beside the one it is to replace; removed when it goes unless
// it took the target's place.
class TemporaryFile {
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }

    // Makes a file of a name no other file has, in the folder of `target`.
    bool Create(const std::string& target, int& error) {
        static unsigned counter = 0;
        const std::string stem = FolderOf(target) + "/." + NameOf(target).substr(0, kLongestKeptName) + "." +
                                 std::to_string(::getpid());
        for (int tries = 0; tries < kTemporaryNameTries; ++tries) {
            std::string candidate = stem + "-" + std::to_string(++counter) + ".part";
            fd_ = FileDescriptor(
                ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, kNewFileMode));
            if (fd_.Valid()) {
                path_ = std::move(candidate);
                return true;
            }
            if (errno != EEXIST && errno != EINTR) break;
        }
        error = errno;
        return false;
    }

    int Descriptor() const { return fd_.Get(); }

    // Closes the file, then puts it in place of `target`.
    bool Replace(const std::string& target, int& error) {
        // Some file systems report a failed write only when the data reach
        // the disk or the file is closed.
        if (::fsync(fd_.Get()) != 0 || ::close(fd_.Release()) != 0 ||
            ::rename(path_.c_str(), target.c_str()) != 0) {
            error = errno;
            return false;
        }
        path_.clear();
        return true;
    }

private:
    FileDescriptor fd_;
    std::string path_;
};

// Writes a new file beside the target and renames it over the target once
// it is whole, so that a failure leaves what was there before.
bool ReplaceWhole(const Target& target, const unsigned char* bytes, std::size_t size, int& failure) {
    // A file that may not be written stays, as it would if opened to be
    // overwritten: the folder's permission alone would let it be replaced.
    if (target.exists && ::access(target.path.c_str(), W_OK) != 0) {
        failure = errno;
        return false;
    }
    TemporaryFile temporary;
    if (!temporary.Create(target.path, failure)) return false;
    // An existing file keeps who may read it, as overwriting it would.
    if (target.exists && ::fchmod(temporary.Descriptor(), target.mode) != 0) {
        failure = errno;
        return false;
    }
    if (!WritePieces(temporary.Descriptor(), bytes, size, failure)) return false;
    return temporary.Replace(target.path, failure);
}

}  // namespace

bool WriteWholeFile(const std::string& path, const void* bytes, std::size_t size, std::string& error) {
    const auto* data = static_cast<const unsigned char*>(bytes);
    int failure = 0;  // the system's reason; 0: ended by a signal
    Target target;
    const bool written = FindTarget(path, target, failure) &&
                         (target.way == Way::Replace ? ReplaceWhole(target, data, size, failure)
                                                     : WriteIntoStream(target.path, data, size, failure));
    if (written) return true;
    error = "cannot write " + path + ": " + (failure == 0 ? "ended by a signal" : std::strerror(failure));
    return false;
}

}  // namespace Quenmoor
