#include "platform/stream_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Quenmoor {

namespace {

class Descriptor {
public:
    explicit Descriptor(int descriptor, bool owned) : descriptor_(descriptor), owned_(owned) {}
    ~Descriptor() {
        if (owned_ && descriptor_ >= 0) ::close(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor_; }

private:
    int descriptor_;
    bool owned_;
};

}  // namespace

bool ReadStreamToEnd(const std::string& path, std::size_t limit, std::string& contents, std::string& error) {
    contents.clear();
    const bool standard_input = path == "-";
    Descriptor file(standard_input ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC),
                    !standard_input);
    if (file.get() < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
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
        const ssize_t count = ::read(file.get(), chunk, sizeof chunk);
        if (count == 0) return true;
        if (count < 0) {
            if (errno == EINTR) continue;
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
