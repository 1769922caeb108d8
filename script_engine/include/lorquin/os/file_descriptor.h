#pragma once

#include <lorquin/lorquin_export.h>

namespace Lorquin {

// An open file descriptor, closed when it goes; -1 holds none.
class LORQUIN_API FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            Reset();
            fd_ = other.fd_;
            other.fd_ = -1;
        }
        return *this;
    }
    ~FileDescriptor() { Reset(); }
    // Closes the descriptor held, if any.
    void Reset();
    int Get() const { return fd_; }
    // Hands the descriptor to a new owner (such as a stdio stream) and holds none.
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    bool Valid() const { return fd_ >= 0; }

private:
    int fd_;
};

}  // namespace Lorquin
