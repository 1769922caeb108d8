/*
 * Keeps one running instance per game folder. Acquire hashes the folder's path into a lock-file
 * and socket name inside a private runtime folder, then takes a nonblocking exclusive flock. If it
 * gets the lock, it binds a Unix socket listener and returns a PosixInstanceLock holding both
 * descriptors. If another process holds the lock, Acquire connects to that process's socket, sends
 * one byte asking it to raise its window and returns OtherRunning. The holder polls
 * TakeRaiseRequest to drain those connections.
 */
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <lorquin/os/file_descriptor.h>

namespace Quenmoor {
namespace {

using Lorquin::FileDescriptor;

// A short stable name for a game folder: FNV-1a of its real path.
std::string FolderKey(const std::string& real_path) {
    // Unsigned arithmetic wraps modulo 2^64, which the hash relies on; an empty path yields the
    // starting value unchanged.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char byte : real_path) {
        hash = (hash ^ byte) * 0x100000001b3ULL;
    }
    // Sixteen hex digits plus the terminator, and %016llx pads with zeros, so every key has the
    // same length.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// A folder only this user can use: owned by us, not a symbolic link, no
// access for others.
bool IsPrivateFolder(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
           (info.st_mode & 0077) == 0;
}

// Tries $XDG_RUNTIME_DIR/quenmoor first, then /tmp/quenmoor-<uid>. The result of mkdir is ignored
// because an existing folder is fine; IsPrivateFolder decides either way. If neither folder
// passes, it returns empty with detail set.
std::string RuntimeFolder(std::string& detail) {
    // A relative or empty XDG value is skipped, not resolved.
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && xdg[0] == '/') {
        std::string folder = std::string(xdg) + "/quenmoor";
        ::mkdir(folder.c_str(), 0700);
        if (IsPrivateFolder(folder)) {
            return folder;
        }
    }
    std::string folder = "/tmp/quenmoor-" + std::to_string(::getuid());
    ::mkdir(folder.c_str(), 0700);
    if (IsPrivateFolder(folder)) {
        return folder;
    }
    detail = "no private runtime folder (" + folder + " is not ours or not private)";
    return {};
}

// Refuses a path whose terminator would not fit sun_path. With a 108-byte sun_path, a
// 107-character path fits and a 108-character one returns false.
bool FillSocketAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Asks the running instance to come forward. It may still be binding its
// socket, so a refused connection is tried again for a moment.
bool AskToRaise(const std::string& socket_path) {
    sockaddr_un address;
    if (!FillSocketAddress(socket_path, address)) {
        return false;
    }
    // Twenty attempts 50 ms apart give the other instance about a second to start listening; every
    // connect failure is retried, not only a refusal.
    for (int attempt = 0; attempt < 20; ++attempt) {
        FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (!fd.Valid()) {
            return false;
        }
        if (::connect(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            const char request = 'R';
            // MSG_NOSIGNAL stops a peer that already closed from raising SIGPIPE; true means only
            // that the byte left, not that it was acted on.
            return ::send(fd.Get(), &request, 1, MSG_NOSIGNAL) == 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

class PosixInstanceLock final : public InstanceLock {
public:
    PosixInstanceLock(FileDescriptor lock, FileDescriptor listener, std::string socket_path)
        : lock_(std::move(lock)), listener_(std::move(listener)), socket_path_(std::move(socket_path)) {}

    // A lock without a listener never bound the socket path, so it leaves that path alone.
    ~PosixInstanceLock() override {
        if (listener_.Valid()) {
            ::unlink(socket_path_.c_str());
        }
    }

    // The listener is nonblocking, so the loop accepts every queued connection and stops at the
    // first failure. Each connection counts as a request, and its byte is never read. It returns
    // false when there is no listener.
    bool TakeRaiseRequest() override {
        bool requested = false;
        while (listener_.Valid()) {
            FileDescriptor client(::accept4(listener_.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
            if (!client.Valid()) {
                break;
            }
            requested = true;
        }
        return requested;
    }

private:
    FileDescriptor lock_;  // holds the flock; the kernel drops it if we die
    FileDescriptor listener_;
    std::string socket_path_;
};

}  // namespace

// The flock is taken before the socket file is touched, so only the holder ever unlinks and
// rebinds it.
InstanceLock::Outcome InstanceLock::Acquire(const std::string& game_real_path, const std::string& runtime_dir,
                                            std::unique_ptr<InstanceLock>& lock, std::string& detail) {
    // An explicit runtime_dir is used as given, without the privacy check.
    std::string folder = runtime_dir.empty() ? RuntimeFolder(detail) : runtime_dir;
    if (folder.empty()) {
        return Outcome::Unavailable;
    }
    std::string base = folder + "/" + FolderKey(game_real_path);
    std::string lock_path = base + ".lock";
    std::string socket_path = base + ".sock";

    // O_NOFOLLOW refuses a symbolic link placed at the lock path; O_CREAT with mode 0600 makes the
    // file on the first run.
    FileDescriptor lock_fd(::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!lock_fd.Valid()) {
        detail = "cannot open " + lock_path + ": " + std::strerror(errno);
        return Outcome::Unavailable;
    }
    if (::flock(lock_fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        // Only EWOULDBLOCK means another process holds the lock; any other error yields
        // Unavailable.
        if (errno != EWOULDBLOCK) {
            detail = "cannot lock " + lock_path + ": " + std::strerror(errno);
            return Outcome::Unavailable;
        }
        // An unanswered request still yields OtherRunning, because the held lock proves the other
        // instance exists; detail only explains the missing raise.
        if (!AskToRaise(socket_path)) {
            detail = "the running instance did not answer at " + socket_path;
        }
        return Outcome::OtherRunning;
    }

    // We hold the lock, so a socket file left here belongs to a run that ended.
    ::unlink(socket_path.c_str());
    sockaddr_un address;
    FileDescriptor listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!listener.Valid() || !FillSocketAddress(socket_path, address) ||
        ::bind(listener.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener.Get(), 4) != 0) {
        // Still the only instance; a second run just cannot raise this window.
        detail = "cannot listen at " + socket_path + ": " + std::strerror(errno);
        // Resetting leaves the lock without a listener, so TakeRaiseRequest returns false and the
        // destructor unlinks nothing.
        listener = FileDescriptor();
    }
    lock = std::make_unique<PosixInstanceLock>(std::move(lock_fd), std::move(listener), socket_path);
    return Outcome::Acquired;
}

}  // namespace Quenmoor
