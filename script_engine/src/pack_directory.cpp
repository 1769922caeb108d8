#include "pack_directory.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Lorquin {

namespace {

// An entry's size is its file's length rounded up to a multiple of 4.
constexpr std::uint64_t kMostFillBytes = 3;

// More entries than any game packs into one archive (its directory alone
// would take 40 MiB); a count beyond it is damage, and reading or keeping a
// directory that long for it would cost seconds and memory for nothing.
constexpr std::uint64_t kMostEntries = std::uint64_t{1} << 20;

std::string_view NameOf(const FileHeader& entry) {
    // A name that fills all 32 bytes has no NUL.
    const char* end = std::find(entry.name, entry.name + sizeof(entry.name), '\0');
    return {entry.name, static_cast<std::size_t>(end - entry.name)};
}

}  // namespace

std::string ShortReadReason(int error) { return error != 0 ? std::strerror(error) : "the file ended early"; }

// A directory cannot hold more entries than fit in the file behind the
// header; the count is a signed number in the format, and a negative one
// means no entries.
std::string ReadPackDirectory(InputFile& archive, PackDirectory& directory) {
    directory.entries.clear();
    directory.counted = 0;
    directory.length = archive.Size();
    PackHeader header;
    if (directory.length < sizeof(header))
        return "the archive's header cannot be read: the file holds only " +
               std::to_string(directory.length) + " bytes";
    errno = 0;
    if (!archive.Seek(0) || archive.Read(&header, sizeof(header)) != sizeof(header))
        return "the archive's header cannot be read: " + ShortReadReason(errno);
    const auto signed_count = static_cast<std::int32_t>(header.count);
    if (signed_count <= 0) return {};
    if (static_cast<std::uint64_t>(signed_count) > kMostEntries)
        return "the archive claims more entries than any archive holds";
    const std::uint64_t room = (directory.length - sizeof(header)) / sizeof(FileHeader);
    const std::uint64_t count = std::min<std::uint64_t>(static_cast<std::uint64_t>(signed_count), room);
    directory.entries.resize(static_cast<std::size_t>(count));
    const std::size_t wanted = directory.entries.size() * sizeof(FileHeader);
    errno = 0;
    if (archive.Read(directory.entries.data(), wanted) != wanted) {
        directory.entries.clear();
        return "the archive's directory cannot be read: " + ShortReadReason(errno);
    }
    directory.counted = static_cast<std::uint64_t>(signed_count);
    return {};
}

std::optional<PackEntryExtent> FindPackEntry(const PackDirectory& directory, std::string_view name) {
    for (const FileHeader& entry : directory.entries) {
        if (NameOf(entry) != name) continue;
        const std::uint64_t end = std::uint64_t{entry.offset} + entry.size;
        std::uint32_t present = entry.size;
        if (end > directory.length) {
            // Only the fill bytes that round the last entry up to a multiple
            // of 4 may be missing: every byte of the file itself is there.
            if (entry.offset >= directory.length || end - directory.length > kMostFillBytes) continue;
            present = static_cast<std::uint32_t>(directory.length - entry.offset);
        }
        return PackEntryExtent{entry.offset, present};
    }
    return std::nullopt;
}

std::string PackEntryDamage(const PackDirectory& directory, std::string_view name) {
    for (const FileHeader& entry : directory.entries) {
        if (NameOf(entry) != name) continue;
        const std::string shown(name);
        if (entry.offset >= directory.length) return "the entry " + shown + " lies past its end";
        const std::uint64_t there = directory.length - entry.offset;
        if (there + kMostFillBytes < entry.size)
            return "the entry " + shown + " is cut short: the file holds " + std::to_string(there) +
                   " of its " + std::to_string(entry.size) + " bytes";
    }
    if (directory.entries.empty() && directory.counted > 0) return "its directory is missing";
    if (directory.entries.size() < directory.counted)
        return "its directory is cut short: it holds " + std::to_string(directory.entries.size()) + " of " +
               std::to_string(directory.counted) + " entries";
    return {};
}

}  // namespace Lorquin
