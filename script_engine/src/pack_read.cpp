#include <lorquin/pack_read.h>

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <lorquin/os/input_file.h>
#include <lorquin/os/message.h>
#include <lorquin/os/path.h>

namespace vynPackRead {

namespace {

using Lorquin::FileHeader;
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

// The open archives in the order they were added. They live in the engine
// library, so the player and every plug-in share one list.
std::vector<InputFile> g_PackList;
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

// Looks the name up in one archive. Everything is checked against the
// archive's length, so a damaged archive can neither make us read past its
// end nor allocate more than it holds: entries that do not fit count as
// absent, except for a last entry that lacks only its fill bytes, which
// hands out the bytes that are there.
bool FindInArchive(InputFile& archive, const char* name, std::size_t name_length, EntryLocation* found) {
    const std::uint64_t length = archive.Size();
    PackHeader header;
    if (length < sizeof(header) || !archive.Seek(0) ||
        archive.Read(&header, sizeof(header)) != sizeof(header))
        return false;

    // The count is a signed number in the format; a negative one means no entries.
    const auto signed_count = static_cast<std::int32_t>(header.count);
    if (signed_count <= 0) return false;
    const std::uint64_t room = (length - sizeof(header)) / sizeof(FileHeader);
    const std::uint64_t count = std::min<std::uint64_t>(static_cast<std::uint64_t>(signed_count), room);

    for (std::uint64_t i = 0; i < count; ++i) {
        FileHeader entry;
        if (archive.Read(&entry, sizeof(entry)) != sizeof(entry)) return false;
        if (!NameMatches(entry, name, name_length)) continue;
        const std::uint64_t end = std::uint64_t{entry.offset} + entry.size;
        std::uint32_t present = entry.size;
        if (end > length) {
            // Only the fill bytes that round the last entry up to a multiple
            // of 4 may be missing: every byte of the file itself is there.
            if (entry.offset >= length || end - length > kMostFillBytes) continue;
            present = static_cast<std::uint32_t>(length - entry.offset);
        }
        *found = {&archive, entry.offset, present};
        return true;
    }
    return false;
}

}  // namespace

bool AdditionPackRead(const char* path) {
    const char* shown = path ? path : "";
    InputFile archive;
    if (!archive.Open(Lorquin::ResolveScriptPath(shown))) {
        Lorquin::ShowMessage(shown, kPackNotFound);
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

char* GetFileFromPack(const char* name, char*& buffer, std::size_t* size) {
    const char* wanted = name ? name : "";
    const std::size_t name_length = std::strlen(wanted);

    EntryLocation entry{};
    bool found = false;
    if (name_length <= sizeof(FileHeader::name)) {
        for (InputFile& archive : g_PackList) {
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

char* GetFileFromPack(const char* name, std::size_t* size) {
    return GetFileFromPack(name, g_PackBuffer, size);
}

}  // namespace vynPackRead
