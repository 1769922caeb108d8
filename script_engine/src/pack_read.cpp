#include <lorquin/pack_read.h>

#include <malloc.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <lorquin/os/input_file.h>
#include <lorquin/os/message.h>
#include <lorquin/os/path.h>

#include "pack_directory.h"

namespace vynPackRead {

namespace {

using Lorquin::FileIdentity;
using Lorquin::InputFile;
using Lorquin::PackDirectory;
using Lorquin::PackEntryExtent;

// "指定されたパックファイルが見つかりません"
constexpr const char kPackNotFound[] =
    "\x8E\x77\x92\xE8\x82\xB3\x82\xEA\x82\xBD\x83\x70\x83\x62\x83\x4E\x83\x74\x83\x40\x83\x43"
    "\x83\x8B\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1";
// "このファイルが見つからなかったです"
constexpr const char kEntryNotFound[] =
    "\x82\xB1\x82\xCC\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE7"
    "\x82\xC8\x82\xA9\x82\xC1\x82\xBD\x82\xC5\x82\xB7";

// The shared buffer is kept for the next lookup up to this size (a large
// picture); a block for a larger entry is given back once its data is used,
// so that one huge entry does not stay resident for the rest of the game.
constexpr std::size_t kLargestKeptBuffer = 8 * 1024 * 1024;

// What the file held when its directory was read. A file rewritten in place
// changes its size or modification time; one replaced under the same name
// is another file.
struct ArchiveVersion {
    FileIdentity identity;
    std::uint64_t size;
    std::int64_t modified;
    bool operator==(const ArchiveVersion&) const = default;
};

// An added archive. No descriptor is held between lookups: a script may add
// any number of archives, and the player must still be able to open its own
// files. The directory is read once; each lookup reopens the file and reads
// the directory again only when the file is no longer the one it came from.
struct AddedArchive {
    std::string path;   // to open here
    std::string shown;  // as the script wrote it, for messages
    ArchiveVersion version;
    PackDirectory directory;
    // The archive could not be reopened and the user was told; told again
    // only after it opened once more.
    bool open_failure_shown = false;
};

// The archives in the order they were added. They live in the engine
// library, so the player and every plug-in share one list.
std::vector<AddedArchive> g_PackList;
// The buffer of the one-argument lookup.
char* g_PackBuffer = nullptr;

// The version of an open file.
ArchiveVersion VersionOf(const InputFile& file) {
    return ArchiveVersion{*file.Identity(), file.Size(), *file.ModificationTime()};
}

// The archive is reopened by this path at every lookup, so it must not
// depend on a current folder that could change in between.
std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
}

void ShowWithReason(const std::string& text, std::string_view what, std::string_view reason) {
    const std::string caption = std::string(what) + ": " + std::string(reason);
    Lorquin::ShowMessage(text.c_str(), caption.c_str());
}

// Opens the archive for a lookup. When the file changed since its directory
// was read, the directory is read again from the file now there (or the
// archive is left out when that fails), with one message either way.
bool ReopenArchive(AddedArchive& archive, InputFile& file) {
    if (!file.Open(archive.path)) {
        if (!archive.open_failure_shown) {
            ShowWithReason(archive.shown, "the archive cannot be opened any more", file.OpenFailure());
            archive.open_failure_shown = true;
        }
        return false;
    }
    archive.open_failure_shown = false;
    const ArchiveVersion version = VersionOf(file);
    if (version == archive.version) return true;

    archive.version = version;
    const std::string failure = Lorquin::ReadPackDirectory(file, archive.directory);
    if (!failure.empty()) {
        ShowWithReason(archive.shown, "the archive changed after it was added and is left out", failure);
        return false;
    }
    Lorquin::ShowMessage(archive.shown.c_str(),
                         "the archive changed after it was added; its directory is read again");
    return true;
}

void ShowEntryTooLarge(const char* name, std::uint64_t size, std::uint64_t largest) {
    const std::string caption = "an archive entry of " + std::to_string(size) + " bytes, more than the " +
                                std::to_string(largest) + " bytes it may have here";
    Lorquin::ShowMessage(name, caption.c_str());
}

char* ReadEntry(const AddedArchive& archive, InputFile& file, const char* name, PackEntryExtent entry,
                char*& buffer, std::size_t* size, std::uint64_t largest) {
    if (entry.size > largest) {
        // Refused before a byte is read or a block is sized for it.
        ShowEntryTooLarge(name, entry.size, largest);
        return nullptr;
    }
    if (buffer && malloc_usable_size(buffer) < entry.size) {
        std::free(buffer);
        buffer = nullptr;
    }
    if (!buffer) {
        // An empty entry still gets a block, so that success is never null.
        buffer = static_cast<char*>(std::malloc(entry.size ? entry.size : 1));
        if (!buffer) {
            ShowWithReason(name,
                           "an archive entry of " + std::to_string(entry.size) + " bytes cannot be held",
                           std::strerror(ENOMEM));
            return nullptr;
        }
    }
    errno = 0;
    if (entry.size > 0 && (!file.Seek(entry.offset) || file.Read(buffer, entry.size) != entry.size)) {
        ShowWithReason(name, "an archive entry cannot be read from " + archive.shown,
                       Lorquin::ShortReadReason(errno));
        return nullptr;
    }
    if (size) *size = entry.size;
    return buffer;
}

}  // namespace

bool AdditionPackRead(const char* path) {
    const std::string shown = path ? path : "";
    AddedArchive archive;
    archive.path = AbsolutePath(Lorquin::ResolveScriptPath(shown));
    archive.shown = shown;
    InputFile file;
    if (!file.Open(archive.path)) {
        if (file.Missing()) {
            Lorquin::ShowMessage(shown.c_str(), kPackNotFound);
        } else {
            ShowWithReason(shown, "the archive cannot be opened", file.OpenFailure());
        }
        return false;
    }
    archive.version = VersionOf(file);
    // An archive already in the list answers every lookup before a second
    // copy could, and scripts add their archives again scene after scene.
    for (const AddedArchive& added : g_PackList) {
        if (added.version.identity == archive.version.identity) return true;
    }
    const std::string failure = Lorquin::ReadPackDirectory(file, archive.directory);
    if (!failure.empty()) {
        Lorquin::ShowMessage(shown.c_str(), failure.c_str());
        return false;
    }
    g_PackList.push_back(std::move(archive));
    return true;
}

void ClearPackRead() { g_PackList.clear(); }

void ReleasePackRead() {
    ClearPackRead();
    std::free(g_PackBuffer);
    g_PackBuffer = nullptr;
}

void ReleaseLargeBuffer() {
    if (g_PackBuffer && malloc_usable_size(g_PackBuffer) > kLargestKeptBuffer) {
        std::free(g_PackBuffer);
        g_PackBuffer = nullptr;
    }
}

char* GetFileFromPack(const char* name, char*& buffer, std::size_t* size, std::uint64_t largest) {
    const char* wanted = name ? name : "";
    const std::string_view wanted_name(wanted);
    if (wanted_name.size() <= sizeof(Lorquin::FileHeader::name)) {
        for (AddedArchive& archive : g_PackList) {
            // The directory in memory says which archive to open; the file
            // itself then says whether that directory still holds.
            if (!Lorquin::FindPackEntry(archive.directory, wanted_name)) continue;
            InputFile file;
            if (!ReopenArchive(archive, file)) continue;
            const std::optional<PackEntryExtent> entry =
                Lorquin::FindPackEntry(archive.directory, wanted_name);
            if (!entry) continue;
            return ReadEntry(archive, file, wanted, *entry, buffer, size, largest);
        }
    }
    Lorquin::ShowMessage(wanted, kEntryNotFound);
    return nullptr;
}

char* GetFileFromPack(const char* name, std::size_t* size, std::uint64_t largest) {
    return GetFileFromPack(name, g_PackBuffer, size, largest);
}

}  // namespace vynPackRead
