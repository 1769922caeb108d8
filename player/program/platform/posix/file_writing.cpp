#include "platform/file_writing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Quenmoor {
namespace {

constexpr mode_t kNewFileMode = 0644;

// Opens `path` for writing; `created` tells whether this call made the file.
int OpenForWriting(const std::string& path, bool& created) {
    for (;;) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (fd >= 0) {
            created = true;
            return fd;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EEXIST) {
            return -1;
        }
        fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd >= 0 || errno != ENOENT) {
            created = false;
            return fd;
        }
        // Removed between the two calls: try to create it again.
    }
}

bool WriteAll(int fd, const unsigned char* bytes, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

bool WriteWholeFile(const std::string& path, const void* bytes, std::size_t size, std::string& error) {
    bool created = false;
    int fd = OpenForWriting(path, created);
    if (fd < 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    bool written = WriteAll(fd, static_cast<const unsigned char*>(bytes), size);
    int write_errno = errno;
    // Some file systems report a failed write only when the file is closed.
    bool closed = ::close(fd) == 0;
    if (written && closed) {
        return true;
    }
    error = "cannot write " + path + ": " + std::strerror(written ? errno : write_errno);
    if (created && regular) {
        ::unlink(path.c_str());
    }
    return false;
}

}  // namespace Quenmoor
