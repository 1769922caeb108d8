/*
 * Packs the files of a folder into one archive. Entries are first collected with CP932 names and
 * sizes rounded up to 4 bytes. They are then given offsets and written as header, directory and
 * each file's bytes with zero padding. kPackDataOnly leaves out the header and directory, so the
 * first offset is 0, and kPackSubfolders makes collection descend into subfolders. A failed write
 * removes what was written when the output is a regular file.
 */
#include <lorquin/pack_writer.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <system_error>

#include <lorquin/os/encoding.h>
#include <lorquin/os/file_listing.h>
#include <lorquin/os/input_file.h>
#include <lorquin/os/message.h>
#include <lorquin/os/path.h>

namespace Lorquin {

namespace {

// "ファイル名が長すぎる為、追加しませんでした。"
constexpr const char kNameTooLong[] =
    "\x83\x74\x83\x40\x83\x43\x83\x8B\x96\xBC\x82\xAA\x92\xB7\x82\xB7\x82\xAC\x82\xE9\x88\xD7"
    "\x81\x41\x92\xC7\x89\xC1\x82\xB5\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81\x42";
// "ナニユエか、開けないです"
constexpr const char kCannotOpen[] =
    "\x83\x69\x83\x6A\x83\x86\x83\x47\x82\xA9\x81\x41\x8A\x4A\x82\xAF\x82\xC8\x82\xA2\x82\xC5"
    "\x82\xB7";

constexpr std::uint64_t kBlockAlignment = 4;

// Entry names use a backslash inside the archive; every joined path that is opened goes through
// ResolveScriptPath first.
std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    path += '\\';
    path += name;
    return path;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OutputFile = std::unique_ptr<std::FILE, FileCloser>;

bool WriteBlock(std::FILE* file, const void* data, std::size_t count) {
    return std::fwrite(data, 1, count, file) == count;
}

// Any error while canonicalising counts as different files, so the entry is kept rather than
// dropped.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    const auto canonical_a = std::filesystem::weakly_canonical(a, error);
    if (error) return false;
    const auto canonical_b = std::filesystem::weakly_canonical(b, error);
    return !error && canonical_a == canonical_b;
}

// Writes the archive; false on any failure, leaving the caller to remove
// what was written.
bool WriteArchive(std::FILE* out, const std::vector<FileHeader>& entries, const char* folder, int flags) {
    if (!(flags & kPackDataOnly)) {
        PackHeader header{};
        // WritePackFile never calls this with an empty list, so the count is at least 1.
        header.count = static_cast<std::uint32_t>(entries.size());
        if (!WriteBlock(out, &header, sizeof(header))) return false;
        for (const FileHeader& entry : entries) {
            if (!WriteBlock(out, &entry, sizeof(entry))) return false;
        }
    }

    std::uint32_t largest = 0;
    for (const FileHeader& entry : entries) largest = std::max(largest, entry.size);
    // One block sized for the largest entry is reused for every file, so nothing is allocated per
    // entry.
    std::vector<char> block(largest);

    for (const FileHeader& entry : entries) {
        const std::string name(entry.name, std::find(entry.name, entry.name + sizeof(entry.name), '\0'));
        const std::string path = JoinPath(folder, name);
        InputFile file;
        if (!file.Open(ResolveScriptPath(path))) {
            // Later data would no longer lie where the directory says.
            ShowMessage(path.c_str(), kCannotOpen);
            return false;
        }
        // At most entry.size bytes are read, and fewer when the file shrank after it was
        // collected; a file that grew is cut to its listed size.
        const std::size_t read = file.Read(block.data(), entry.size);
        // The padding behind the file is zero, never bytes of an earlier file.
        std::fill(block.begin() + static_cast<std::ptrdiff_t>(read),
                  block.begin() + static_cast<std::ptrdiff_t>(entry.size), '\0');
        // A 10-byte file with an entry size of 12 writes its 10 bytes and then bytes 10 and 11 as
        // zero.
        if (!WriteBlock(out, block.data(), entry.size)) return false;
    }
    return true;
}

}  // namespace

bool CollectPackEntries(std::vector<FileHeader>* list, const char* folder, const char* subfolder, int flags) {
    if (!list || !folder) return false;
    const std::string level = subfolder ? JoinPath(folder, subfolder) : std::string(folder);
    const std::string level_path = ResolveScriptPath(level);
    std::error_code error;
    // A missing folder, or a path that is not a folder, gives false; recursive calls ignore this
    // result, so an unreadable subfolder adds nothing.
    if (!std::filesystem::is_directory(level_path, error)) return false;

    for (const DirectoryEntry& found : ListFolder(level_path)) {
        const std::string name = Utf8ToCp932(found.name);
        const std::string entry_name = subfolder ? JoinPath(subfolder, name) : name;
        if (found.is_directory) {
            if (flags & kPackSubfolders) CollectPackEntries(list, folder, entry_name.c_str(), flags);
            continue;
        }
        FileHeader entry{};
        // A name of exactly sizeof(entry.name) bytes is kept with no NUL; readers bound their
        // search to the array.
        if (entry_name.size() > sizeof(entry.name)) {
            ShowMessage(entry_name.c_str(), kNameTooLong);
            continue;
        }
        // A name without a CP932 spelling cannot be opened again by its
        // entry name, so it is passed over like any file that does not open.
        if (Cp932ToUtf8(name) != found.name) continue;
        InputFile file;
        if (!file.Open(ResolveScriptPath(JoinPath(folder, entry_name)))) continue;
        // Rounds up to a multiple of 4: size 10 gives 12, 12 stays 12 and 0 stays 0.
        const std::uint64_t padded = (file.Size() + kBlockAlignment - 1) & ~(kBlockAlignment - 1);
        // A file whose padded size does not fit 32 bits is skipped silently.
        if (padded > std::numeric_limits<std::uint32_t>::max()) continue;
        std::memcpy(entry.name, entry_name.data(), entry_name.size());
        entry.size = static_cast<std::uint32_t>(padded);
        list->push_back(entry);
    }
    return true;
}

bool WritePackFile(const char* out, const char* folder, int flags) {
    if (!out || !folder) return false;
    std::vector<FileHeader> entries;
    // The result is not checked: a folder that cannot be listed leaves the list empty, and the
    // call then fails at the empty check.
    CollectPackEntries(&entries, folder, nullptr, flags);

    // An earlier archive written into the packed folder must not pack itself.
    const std::string out_path = ResolveScriptPath(out);
    std::erase_if(entries, [&](const FileHeader& entry) {
        const std::string name(entry.name, std::find(entry.name, entry.name + sizeof(entry.name), '\0'));
        return SameFile(ResolveScriptPath(JoinPath(folder, name)), out_path);
    });
    if (entries.empty()) return false;

    // Offsets are 32-bit: an archive that would outgrow them is not written.
    std::uint64_t position = (flags & kPackDataOnly) ? 0 : sizeof(PackHeader) * (entries.size() + 1);
    for (FileHeader& entry : entries) {
        // The first entry that would end past the 32-bit range refuses the whole archive before
        // the output is opened.
        if (position + entry.size > std::numeric_limits<std::uint32_t>::max()) return false;
        entry.offset = static_cast<std::uint32_t>(position);
        position += entry.size;
    }

    OutputFile file(std::fopen(out_path.c_str(), "wb"));
    if (!file) return false;
    const bool written = WriteArchive(file.get(), entries, folder, flags);
    // Released before closing so the deleter cannot close it a second time; fclose failing means
    // buffered data may not have reached the file, so it counts as a failed write.
    const bool closed = std::fclose(file.release()) == 0;
    if (written && closed) return true;
    // Only a file of our own is removed: the output may also be a device.
    std::error_code error;
    // Errors are ignored here; the call already returns false.
    if (std::filesystem::is_regular_file(out_path, error)) std::filesystem::remove(out_path, error);
    return false;
}

}  // namespace Lorquin
