#include <lorquin/pack_read.h>

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <lorquin/os/input_file.h>
#include <lorquin/os/message.h>
#include <lorquin/os/path.h>

namespace vynPackRead {

namespace {

using Lorquin::FileHeader;
using Lorquin::FileIdentity;
using Lorquin::InputFile;
using Lorquin::PackHeader;

// "指定されたパックファイルが見つかりません"
constexpr const char kPackNotFound[] =
    "\x8E\x77\x92\xE8\x82\xB3\x82\xEA\x82\xBD\x83\x70\x83\x62\x83\x4E\x83\x74\x83\x40\x83\x43"
    "\x83\x8B\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1";
// "このファイルが見つからなかったです"
constexpr const char kEntryNotFound[] =
    "\x82\xB1\x82\xCC\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE7"
    "\x82\xC8\x82\xA9\x82\xC1\x82\xBD\x82\xC5\x82\xB7";

// An entry's size is its file's length rounded up to a multiple of 4.
constexpr std::uint64_t kMostFillBytes = 3;

// More entries than any game packs into one archive (its directory alone
// would take 40 MiB); a count beyond it is damage, and reading or keeping a
// directory that long for it would cost seconds and memory for nothing.
constexpr std::uint64_t kMostEntries = std::uint64_t{1} << 20;

// "指定されたパックファイルが見つかりません" is for a missing file; this
// caption says what is wrong with one that is there.
constexpr const char kTooManyEntries[] = "the archive claims more entries than any archive holds";

// An open archive with its directory, read once when it was added: a lookup
// then reads nothing but the entry's data.
struct OpenArchive {
    InputFile file;
    FileIdentity identity;
    std::vector<FileHeader> directory;
};

// The open archives in the order they were added. They live in the engine
// library, so the player and every plug-in share one list.
std::vector<OpenArchive> g_PackList;
// The buffer of the one-argument lookup; it only grows.
char* g_PackBuffer = nullptr;

struct EntryLocation {
    InputFile* archive;
    std::uint32_t offset;
    std::uint32_t size;
};

bool NameMatches(const FileHeader& entry, const char* name, std::size_t name_length) {
    // A name that fills all 32 bytes has no NUL.
    const char* end = std::find(entry.name, entry.name + sizeof(entry.name), '\0');
    const auto entry_length = static_cast<std::size_t>(end - entry.name);
    return entry_length == name_length && std::memcmp(entry.name, name, name_length) == 0;
}

enum class DirectoryRead { Read, TooManyEntries };

// Reads the header and the directory. A directory cannot hold more entries
// than fit in the file behind the header; the count is a signed number in
// the format, and a negative one means no entries.
DirectoryRead ReadDirectory(InputFile& archive, std::vector<FileHeader>& directory) {
    directory.clear();
    const std::uint64_t length = archive.Size();
    PackHeader header;
    if (length < sizeof(header) || !archive.Seek(0) ||
        archive.Read(&header, sizeof(header)) != sizeof(header))
        return DirectoryRead::Read;
    const auto signed_count = static_cast<std::int32_t>(header.count);
    if (signed_count <= 0) return DirectoryRead::Read;
    if (static_cast<std::uint64_t>(signed_count) > kMostEntries) return DirectoryRead::TooManyEntries;
    const std::uint64_t room = (length - sizeof(header)) / sizeof(FileHeader);
    const std::uint64_t count = std::min<std::uint64_t>(static_cast<std::uint64_t>(signed_count), room);
    directory.resize(static_cast<std::size_t>(count));
    const std::size_t read = archive.Read(directory.data(), directory.size() * sizeof(FileHeader));
    directory.resize(read / sizeof(FileHeader));
    return DirectoryRead::Read;
}

// Looks the name up in one archive. Everything is checked against the
// archive's length, so a damaged archive can neither make us read past its
// end nor allocate more than it holds: entries that do not fit count as
// absent, except for a last entry that lacks only its fill bytes, which
// hands out the bytes that are there.
bool FindInArchive(OpenArchive& archive, const char* name, std::size_t name_length, EntryLocation* found) {
    const std::uint64_t length = archive.file.Size();
    for (const FileHeader& entry : archive.directory) {
        if (!NameMatches(entry, name, name_length)) continue;
        const std::uint64_t end = std::uint64_t{entry.offset} + entry.size;
        std::uint32_t present = entry.size;
        if (end > length) {
            // Only the fill bytes that round the last entry up to a multiple
            // of 4 may be missing: every byte of the file itself is there.
            if (entry.offset >= length || end - length > kMostFillBytes) continue;
            present = static_cast<std::uint32_t>(length - entry.offset);
        }
        *found = {&archive.file, entry.offset, present};
        return true;
    }
    return false;
}

void ShowEntryTooLarge(const char* name, std::uint64_t size, std::uint64_t largest) {
    const std::string caption = "an archive entry of " + std::to_string(size) + " bytes, more than the " +
                                std::to_string(largest) + " bytes it may have here";
    Lorquin::ShowMessage(name, caption.c_str());
}

}  // namespace

bool AdditionPackRead(const char* path) {
    const char* shown = path ? path : "";
    const std::string resolved = Lorquin::ResolveScriptPath(shown);
    // An archive already in the list answers every lookup before a second
    // copy could: the copy would only cost a descriptor, and scripts add
    // their archives again scene after scene.
    const std::optional<FileIdentity> identity = Lorquin::IdentifyFile(resolved);
    if (identity) {
        for (const OpenArchive& open : g_PackList) {
            if (open.identity == *identity) return true;
        }
    }
    OpenArchive archive;
    if (!identity || !archive.file.Open(resolved)) {
        Lorquin::ShowMessage(shown, kPackNotFound);
        return false;
    }
    archive.identity = *identity;
    if (ReadDirectory(archive.file, archive.directory) == DirectoryRead::TooManyEntries) {
        Lorquin::ShowMessage(shown, kTooManyEntries);
        return false;
    }
    g_PackList.push_back(std::move(archive));
    return true;
}

void ClearPackRead() {
    while (!g_PackList.empty()) g_PackList.pop_back();
}

void ReleasePackRead() {
    ClearPackRead();
    std::free(g_PackBuffer);
    g_PackBuffer = nullptr;
}

char* GetFileFromPack(const char* name, char*& buffer, std::size_t* size, std::uint64_t largest) {
    const char* wanted = name ? name : "";
    const std::size_t name_length = std::strlen(wanted);

    EntryLocation entry{};
    bool found = false;
    if (name_length <= sizeof(FileHeader::name)) {
        for (OpenArchive& archive : g_PackList) {
            if (FindInArchive(archive, wanted, name_length, &entry)) {
                found = true;
                break;
            }
        }
    }
    if (!found) {
        Lorquin::ShowMessage(wanted, kEntryNotFound);
        return nullptr;
    }
    if (entry.size > largest) {
        // Refused before a byte is read or a block is sized for it.
        ShowEntryTooLarge(wanted, entry.size, largest);
        return nullptr;
    }

    if (buffer && malloc_usable_size(buffer) < entry.size) {
        std::free(buffer);
        buffer = nullptr;
    }
    if (!buffer) {
        // An empty entry still gets a block, so that success is never null.
        buffer = static_cast<char*>(std::malloc(entry.size ? entry.size : 1));
        if (!buffer) return nullptr;
    }
    if (entry.size > 0 &&
        (!entry.archive->Seek(entry.offset) || entry.archive->Read(buffer, entry.size) != entry.size))
        return nullptr;
    if (size) *size = entry.size;
    return buffer;
}

char* GetFileFromPack(const char* name, std::size_t* size, std::uint64_t largest) {
    return GetFileFromPack(name, g_PackBuffer, size, largest);
}

}  // namespace vynPackRead
