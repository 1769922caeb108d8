#include <lorquin/pack_read.h>

#include <malloc.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <lorquin/os/input_file.h>
#include <lorquin/os/message.h>
#include <lorquin/os/path.h>

#include "os/file_version.h"
#include "pack_directory.h"

namespace vynPackRead {

namespace {

using Lorquin::FileIdentity;
using Lorquin::FileVersion;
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

// An added archive. No descriptor is held between lookups: a script may add
// any number of archives, and the player must still be able to open its own
// files. The directory is read once; a lookup reads it again only when the
// file's status says it is no longer the one it came from.
struct AddedArchive {
    std::string path;   // to open here
    std::string shown;  // as the script wrote it, for messages
    // The file the directory was read from, or whose directory could not be
    // read, as it was when opened. Nothing while it cannot be opened.
    std::optional<FileVersion> seen;
    // False while the archive is left out: its file cannot be opened or its
    // directory read. It comes back once the file opens, or changes and
    // reads as valid.
    bool usable = false;
    PackDirectory directory;
    // Why the file could not be opened when it last could not; kept until it
    // opens, so that the reason is told once.
    std::string open_failure;
};

// The archives in the order they were added. They live in the engine
// library, so the player and every plug-in share one list.
std::vector<AddedArchive> g_PackList;
// The buffer of the one-argument lookup.
char* g_PackBuffer = nullptr;

// The messages shown since the archives last changed. A game may look the
// same missing entry up at every frame, or add the same archive in every
// scene: it is told once, and again only after an archive was added, cleared
// or found changed. Forgotten wholesale past a bound, so that a script that
// asks for ever new names cannot make it grow without end.
std::set<std::pair<std::string, std::string>> g_ShownMessages;
constexpr std::size_t kMostRememberedMessages = 4096;

void ShowOncePerChange(const std::string& text, const std::string& caption) {
    if (g_ShownMessages.size() >= kMostRememberedMessages) g_ShownMessages.clear();
    if (!g_ShownMessages.emplace(text, caption).second) return;
    Lorquin::ShowMessage(text.c_str(), caption.c_str());
}

void ShowOncePerChange(const std::string& text, std::string_view what, std::string_view reason) {
    ShowOncePerChange(text, std::string(what) + ": " + std::string(reason));
}

// The archive is reopened by this path at every lookup, so it must not
// depend on a current folder that could change in between.
std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
}

// The archive's file is gone or cannot be opened: it is left out, and tried
// again at the next lookup that needs it (a descriptor may be free again, a
// file put back). The reason is told when it is new.
void LeaveOut(AddedArchive& archive, std::string_view reason) {
    if (archive.usable || archive.seen || archive.open_failure != reason) {
        g_ShownMessages.clear();
        archive.open_failure = reason;
        ShowOncePerChange(archive.shown, "the archive cannot be opened any more", reason);
    }
    archive.usable = false;
    archive.seen.reset();
    archive.directory = {};
}

// The open file is not the one the archive was last seen as: its directory
// is read from it again, and the archive is used or left out by what it
// holds now.
void ReadAgain(AddedArchive& archive, InputFile& file, const FileVersion& version) {
    g_ShownMessages.clear();
    archive.seen = version;
    const std::string failure = Lorquin::ReadPackDirectory(file, archive.directory);
    archive.usable = failure.empty();
    if (!archive.usable) {
        ShowOncePerChange(archive.shown, "the archive changed after it was added and is left out", failure);
        return;
    }
    ShowOncePerChange(archive.shown, "the archive changed after it was added; its directory is read again");
}

// Opens the archive for a read, with its directory brought up to date with
// the file now there. False when it is left out.
bool OpenCurrent(AddedArchive& archive, InputFile& file) {
    if (!file.Open(archive.path)) {
        LeaveOut(archive, file.OpenFailure());
        return false;
    }
    archive.open_failure.clear();
    const FileVersion version = Lorquin::VersionOf(file);
    if (version != archive.seen) ReadAgain(archive, file, version);
    return archive.usable;
}

// Opens the archive when it holds `name`, as its file is now. Its directory
// in memory says whether to open it; when that says no, the file's status
// says whether it was rewritten since (an entry added, a damaged or missing
// file made whole), which then is opened and read again.
bool OpenWhenItHolds(AddedArchive& archive, std::string_view name, InputFile& file) {
    if (!archive.usable || !Lorquin::FindPackEntry(archive.directory, name)) {
        std::string failure;
        const std::optional<FileVersion> now = Lorquin::VersionAt(archive.path, failure);
        if (!now) {
            LeaveOut(archive, failure);
            return false;
        }
        if (now == archive.seen) return false;
    }
    return OpenCurrent(archive, file) && Lorquin::FindPackEntry(archive.directory, name);
}

void ShowEntryTooLarge(const char* name, std::uint64_t size, std::uint64_t largest) {
    const std::string caption = "an archive entry of " + std::to_string(size) + " bytes, more than the " +
                                std::to_string(largest) + " bytes it may have here";
    ShowOncePerChange(name, caption);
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
            ShowOncePerChange(name,
                              "an archive entry of " + std::to_string(entry.size) + " bytes cannot be held",
                              std::strerror(ENOMEM));
            return nullptr;
        }
    }
    errno = 0;
    if (entry.size > 0 && (!file.Seek(entry.offset) || file.Read(buffer, entry.size) != entry.size)) {
        ShowOncePerChange(name, "an archive entry cannot be read from " + archive.shown,
                          Lorquin::ShortReadReason(errno));
        return nullptr;
    }
    if (size) *size = entry.size;
    return buffer;
}

// Whether the listed archive is the file `identity` names. The identity the
// archive was last seen with is not enough: a file deleted since may have
// left its inode number to a new file under another name. So its path must
// name that file now.
bool IsListedAs(const AddedArchive& added, const std::string& path, const FileIdentity& identity) {
    if (added.path != path && !(added.seen && added.seen->identity == identity)) return false;
    std::string failure;
    const std::optional<FileVersion> now = Lorquin::VersionAt(added.path, failure);
    return now && now->identity == identity;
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
            ShowOncePerChange(shown, kPackNotFound);
        } else {
            ShowOncePerChange(shown, "the archive cannot be opened", file.OpenFailure());
        }
        return false;
    }
    // An archive already in the list answers every lookup before a second
    // copy could, and scripts add their archives again scene after scene.
    // Should it have changed, its next lookup reads it again.
    for (const AddedArchive& added : g_PackList) {
        if (IsListedAs(added, archive.path, *file.Identity())) return true;
    }
    archive.seen = Lorquin::VersionOf(file);
    const std::string failure = Lorquin::ReadPackDirectory(file, archive.directory);
    if (!failure.empty()) {
        ShowOncePerChange(shown, failure);
        return false;
    }
    archive.usable = true;
    g_PackList.push_back(std::move(archive));
    g_ShownMessages.clear();
    return true;
}

void ClearPackRead() {
    g_PackList.clear();
    g_ShownMessages.clear();
}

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
        // Every archive before the one that answers is checked against its
        // file, so that the first archive holding the name wins as the files
        // are now, not as they were when they were read.
        for (AddedArchive& archive : g_PackList) {
            InputFile file;
            if (!OpenWhenItHolds(archive, wanted_name, file)) continue;
            const std::optional<PackEntryExtent> entry =
                Lorquin::FindPackEntry(archive.directory, wanted_name);
            return ReadEntry(archive, file, wanted, *entry, buffer, size, largest);
        }
        // No archive hands the entry out. When one is damaged where the
        // name would be, that is why, not that the name is missing.
        for (const AddedArchive& archive : g_PackList) {
            if (!archive.usable) continue;
            const std::string damage = Lorquin::PackEntryDamage(archive.directory, wanted_name);
            if (damage.empty()) continue;
            ShowOncePerChange(archive.shown, "the archive is damaged", damage);
            return nullptr;
        }
    }
    ShowOncePerChange(wanted, kEntryNotFound);
    return nullptr;
}

char* GetFileFromPack(const char* name, std::size_t* size, std::uint64_t largest) {
    return GetFileFromPack(name, g_PackBuffer, size, largest);
}

}  // namespace vynPackRead
