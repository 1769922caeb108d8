#include <lorquin/os/input_file.h>

#include <sys/stat.h>

namespace Lorquin {

bool InputFile::Open(const std::string& path) {
    file_.reset();
    size_ = 0;
    std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
    if (!file) return false;
    // A folder opens for reading on Linux; the callers want files only.
    struct stat status {};
    if (fstat(fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode)) return false;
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

std::optional<std::string> ReadWholeFile(const std::string& path) {
    InputFile file;
    if (!file.Open(path)) return std::nullopt;
    std::string contents(static_cast<std::size_t>(file.Size()), '\0');
    contents.resize(file.Read(contents.data(), contents.size()));
    return contents;
}

}  // namespace Lorquin
