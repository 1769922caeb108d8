/*
 * Builds FileVersion records either from a path's stat status or from an open InputFile, so that
 * two of them can be compared with == to tell whether a file changed. Times are kept as
 * nanoseconds.
 */
#include "os/file_version.h"

#include <errno.h>
#include <string.h>
#include <sys/stat.h>

namespace Lorquin {

namespace {

std::int64_t Nanoseconds(const struct timespec& time) {
    // For example, 2 s and 5 ns give 2'000'000'005; an int64 holds about 292 years either side of
    // the epoch.
    return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

std::optional<FileVersion> VersionAt(const std::string& path, std::string& failure) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        char text[256];
        failure = strerror_r(errno, text, sizeof text);
        return std::nullopt;
    }
    return FileVersion{
        FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)},
        static_cast<std::uint64_t>(status.st_size), Nanoseconds(status.st_mtim), Nanoseconds(status.st_ctim)};
}

FileVersion VersionOf(const InputFile& file) {
    // A field the file could not give becomes 0.
    return FileVersion{file.Identity().value_or(FileIdentity{}), file.Size(),
                       file.ModificationTime().value_or(0), file.ChangeTime().value_or(0)};
}

}  // namespace Lorquin
