#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <lorquin/lorquin_export.h>
#include <lorquin/os/stream_reading.h>

namespace Lorquin {

// What tells one file from another, whatever path names it.
struct FileIdentity {
    std::uint64_t device;
    std::uint64_t inode;
    bool operator==(const FileIdentity&) const = default;
};

// A file opened for reading, closed when the object goes.
class LORQUIN_API InputFile {
public:
    // Opens `path` (a path to open here, e.g. from ResolveScriptPath). Only
    // regular files open.
    [[nodiscard]] bool Open(const std::string& path);
    void Close() { file_.reset(); }

    // Why the last Open failed, in words for a message: the system's reason
    // ("Permission denied", "Too many open files") or what the path is
    // instead of a regular file ("a named pipe, not a file"). Empty after a
    // successful Open.
    const std::string& OpenFailure() const { return open_failure_; }
    // True when the last Open failed because nothing exists at the path.
    bool Missing() const { return missing_; }
    // The identity of the open file, taken from the descriptor itself, so
    // that it names the file that is read even if the path changed since.
    std::optional<FileIdentity> Identity() const {
        return file_ ? std::optional<FileIdentity>(identity_) : std::nullopt;
    }
    // When the open file's contents last changed, in nanoseconds since the
    // epoch, taken from the descriptor as Identity is.
    std::optional<std::int64_t> ModificationTime() const {
        return file_ ? std::optional<std::int64_t>(modified_) : std::nullopt;
    }
    // When the open file's status last changed (any write does, and it cannot
    // be set back), taken from the descriptor as Identity is.
    std::optional<std::int64_t> ChangeTime() const {
        return file_ ? std::optional<std::int64_t>(changed_) : std::nullopt;
    }

    // Size in bytes at the time of opening.
    std::uint64_t Size() const { return size_; }
    // Moves to a byte offset from the start; false if it lies past the end.
    [[nodiscard]] bool Seek(std::uint64_t offset);
    // Reads up to `count` bytes; returns how many were read (fewer at the end).
    std::size_t Read(void* buffer, std::size_t count);

    enum class WholeRead { Read, TooLarge, Failed };
    // Reads from the current position to the end of the file into
    // `contents`, but never more than `limit` bytes: a file whose size is
    // past the limit is refused before anything is read. A file that reports
    // size 0 but has bytes (the files of /proc) is read to its real end.
    [[nodiscard]] WholeRead ReadToEnd(std::string& contents, std::uint64_t limit);

    // Reads from the current position to the real end of the file (which
    // may lie past Size()), handing each piece to `take`, never more than
    // `limit` bytes, asking `stop` before every piece (ReadToEndWithin). On
    // Failed, `failure` (when given) receives the system's reason. The file
    // stands at its end afterwards.
    [[nodiscard]] StreamEnd ReadRestWithin(std::uint64_t limit, const StopQuestion& stop,
                                           const PieceTaker& take, std::string* failure = nullptr);

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::uint64_t size_ = 0;
    // Taken from the descriptor when the file was opened.
    FileIdentity identity_{};
    std::int64_t modified_ = 0;
    std::int64_t changed_ = 0;
    std::string open_failure_;
    bool missing_ = false;
};

// The whole contents of a file, or nothing when it cannot be opened (or
// would not fit in memory).
LORQUIN_API std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace Lorquin
