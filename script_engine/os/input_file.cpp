#include <lorquin/os/input_file.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Lorquin {

bool InputFile::Open(const std::string& path) {
    file_.reset();
    size_ = 0;
    // Without O_NONBLOCK, opening a named pipe waits for a writer, which may
    // never come: a FIFO named like a script or an archive would hang the
    // player before the check below could refuse it.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return false;
    // A folder or a device opens for reading on Linux; the callers want files only.
    struct stat status {};
    const int flags = fcntl(descriptor, F_GETFL);
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
        fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(descriptor);
        return false;
    }
    std::unique_ptr<std::FILE, Closer> file(fdopen(descriptor, "rb"));
    if (!file) {
        ::close(descriptor);
        return false;
    }
    size_ = static_cast<std::uint64_t>(status.st_size);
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
    contents.resize(static_cast<std::size_t>(size_));
    contents.resize(Read(contents.data(), contents.size()));
    // The reported size is only where the end was when the file was opened;
    // for some files (those of /proc) it is 0 whatever they hold.
    char chunk[64 * 1024];
    for (;;) {
        const std::size_t count = Read(chunk, sizeof chunk);
        if (count == 0) return WholeRead::Read;
        if (contents.size() + count > limit) {
            contents.clear();
            return WholeRead::TooLarge;
        }
        contents.append(chunk, count);
    }
}

std::optional<FileIdentity> IdentifyFile(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    InputFile file;
    if (!file.Open(path)) return std::nullopt;
    std::string contents;
    if (file.ReadToEnd(contents, contents.max_size()) != InputFile::WholeRead::Read) return std::nullopt;
    return contents;
}

}  // namespace Lorquin
