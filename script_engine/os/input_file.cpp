#include <lorquin/os/input_file.h>

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <lorquin/os/file_descriptor.h>

namespace Lorquin {
namespace {

// What a path names instead of a regular file, for the message that refuses it.
const char* KindOfNonFile(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder, not a file";
    if (S_ISFIFO(mode)) return "a named pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
    if (S_ISSOCK(mode)) return "a socket, not a file";
    return "not a regular file";
}

std::string SystemReason(int error) {
    char text[256];
    return strerror_r(error, text, sizeof text);
}

}  // namespace

bool InputFile::Open(const std::string& path) {
    file_.reset();
    size_ = 0;
    open_failure_.clear();
    missing_ = false;
    // Without O_NONBLOCK, opening a named pipe waits for a writer, which may
    // never come: a FIFO named like a script or an archive would hang the
    // player before the check below could refuse it.
    FileDescriptor descriptor(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!descriptor.Valid()) {
        missing_ = errno == ENOENT || errno == ENOTDIR;
        open_failure_ = SystemReason(errno);
        return false;
    }
    // A folder or a device opens for reading on Linux; the callers want files only.
    struct stat status {};
    if (fstat(descriptor.Get(), &status) != 0) {
        open_failure_ = SystemReason(errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        open_failure_ = KindOfNonFile(status.st_mode);
        return false;
    }
    const int flags = fcntl(descriptor.Get(), F_GETFL);
    if (flags < 0 || fcntl(descriptor.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        open_failure_ = SystemReason(errno);
        return false;
    }
    std::unique_ptr<std::FILE, Closer> file(fdopen(descriptor.Get(), "rb"));
    if (!file) {
        open_failure_ = SystemReason(errno);
        return false;
    }
    descriptor.Release();  // the stream closes it now
    size_ = static_cast<std::uint64_t>(status.st_size);
    identity_ =
        FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
    modified_ = std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec;
    changed_ = std::int64_t{status.st_ctim.tv_sec} * 1'000'000'000 + status.st_ctim.tv_nsec;
    file_ = std::move(file);
    return true;
}

bool InputFile::Seek(std::uint64_t offset) {
    if (!file_ || offset > size_) return false;
    return fseeko(file_.get(), static_cast<off_t>(offset), SEEK_SET) == 0;
}

std::size_t InputFile::Read(void* buffer, std::size_t count) {
    if (!file_ || count == 0) return 0;
    return std::fread(buffer, 1, count, file_.get());
}

InputFile::WholeRead InputFile::ReadToEnd(std::string& contents, std::uint64_t limit) {
    contents.clear();
    if (size_ > limit) return WholeRead::TooLarge;
    // The reported size is only where the end was when the file was opened;
    // for some files (those of /proc) it is 0 whatever they hold.
    contents.reserve(static_cast<std::size_t>(size_));
    const StreamEnd end =
        ReadRestWithin(limit, {}, [&contents](std::string_view piece) { contents.append(piece); });
    if (end == StreamEnd::Reached) return WholeRead::Read;
    contents.clear();
    return end == StreamEnd::TooLong ? WholeRead::TooLarge : WholeRead::Failed;
}

StreamEnd InputFile::ReadRestWithin(std::uint64_t limit, const StopQuestion& stop, const PieceTaker& take,
                                    std::string* failure) {
    if (!file_) return StreamEnd::Reached;
    // The stream's own buffer may have read ahead of where the caller
    // stands: the descriptor is put there before it is read directly.
    const int descriptor = fileno(file_.get());
    const off_t position = ftello(file_.get());
    if (position < 0 || lseek(descriptor, position, SEEK_SET) < 0) {
        if (failure) *failure = SystemReason(errno);
        return StreamEnd::Failed;
    }
    int error = 0;
    const StreamEnd end = ReadToEndWithin(descriptor, limit, stop, take, error);
    if (end == StreamEnd::Failed && failure) *failure = SystemReason(error);
    // The stream's buffer no longer matches the descriptor's position.
    fseeko(file_.get(), 0, SEEK_END);
    return end;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    InputFile file;
    if (!file.Open(path)) return std::nullopt;
    std::string contents;
    if (file.ReadToEnd(contents, contents.max_size()) != InputFile::WholeRead::Read) return std::nullopt;
    return contents;
}

}  // namespace Lorquin
