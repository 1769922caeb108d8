#include <lorquin/vyn_decode.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <lorquin/os/encoding.h>
#include <lorquin/os/file_listing.h>
#include <lorquin/os/input_file.h>
#include <lorquin/os/message.h>
#include <lorquin/os/path.h>

#include "src/file_not_found_caption.h"

namespace Lorquin {

namespace {

// A scrambled file starts with a 32-bit word whose low byte is combined by
// exclusive or with every fourth byte of the text behind it.
constexpr std::size_t kMaskSize = 4;
constexpr std::size_t kMaskStride = 4;

}  // namespace

vynDecode::vynDecode(const char* folder_name) : DecodeText(folder_name) {}

vynDecode::~vynDecode() {
    // Once loaded, the text belongs to `script`: keep the base from freeing it.
    if (text_capacity == 0) text = nullptr;
}

void vynDecode::Free() {
    std::free(text);
    text_capacity = 0;
}

void vynDecode::adopt_script() {
    Free();
    text = script.data();
    cursor = text;
    statement_start = nullptr;
}

namespace {

// The limit in words for the refusal: "1024 MB", or bytes when it is small.
std::string ShownLimit(std::uint64_t bytes) {
    constexpr std::uint64_t kMegabyte = std::uint64_t{1} << 20;
    if (bytes >= kMegabyte && bytes % kMegabyte == 0) return std::to_string(bytes / kMegabyte) + " MB";
    return std::to_string(bytes) + " bytes";
}

// What the join adds for a file of `size` bytes: its header line, its text
// and the line end behind it.
std::uint64_t JoinedSize(const std::string& name, std::uint64_t size) { return name.size() + 2 + size + 1; }

// Opens a script file, or names it with why it cannot be read: the
// "not found" caption for a file that is not there, else the system's reason
// or what the path is instead of a file.
bool OpenScriptFile(const std::string& shown_path, InputFile& input) {
    if (input.Open(ResolveScriptPath(shown_path))) return true;
    ShowMessage(shown_path.c_str(), input.Missing() ? kFileNotFoundCaption : input.OpenFailure().c_str());
    return false;
}

}  // namespace

void vynDecode::StopLoading() {
    load_stopped_ = true;
    stl().swap(script);
    adopt_script();
}

void vynDecode::RefuseScript(const std::string& shown_path) {
    const std::string caption =
        "the game's script would pass " + ShownLimit(text_limit_) + " with this file, the most it may hold";
    ShowMessage(shown_path.c_str(), caption.c_str());
    refused_ = true;
    stl().swap(script);
    adopt_script();
}

void vynDecode::AppendPiece(std::string_view piece) {
    const std::size_t needed = script.size() + piece.size();
    if (needed > script.capacity()) {
        // Room for as much again as is held, as the string would make, but
        // never more than the limit allows: a string grown by itself could
        // take twice the limit.
        const std::uint64_t doubled = std::max<std::uint64_t>(needed, std::uint64_t{script.capacity()} * 2);
        stl grown;
        grown.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(doubled, text_limit_)));
        grown.append(script);
        script.swap(grown);
    }
    script.append(piece);
}

void vynDecode::load() {
    const std::string folder_path = ResolveScriptPath(folder);
    std::string error;
    const std::vector<DirectoryEntry> entries = ListFolder(folder_path, ".txt", &error);
    if (!error.empty()) ShowMessage((std::string(folder) + ": " + error).c_str(), kFileNotFoundCaption);

    // First the sizes: a script that would pass the limit is refused before
    // any of it is read, and the text is made once, as large as the files
    // say, instead of growing copy by copy. No file is held open between the
    // two rounds, however many there are.
    struct ScriptFile {
        std::string name;        // CP932, as the header line carries it
        std::string shown_path;  // "folder\name", as messages show it
    };
    std::vector<ScriptFile> files;
    std::uint64_t planned = 0;
    for (const DirectoryEntry& entry : entries) {
        if (entry.is_directory) continue;
        source_found_ = true;
        if (StopRequested()) return StopLoading();
        // Header lines carry the name in the script's own encoding, so that a
        // jump to "#name" written in a Shift-JIS script finds them.
        const std::string name = Utf8ToCp932(entry.name);
        std::string shown_path = folder[0] ? std::string(folder) + "\\" + name : name;
        if (shown_path.size() >= kPathCapacity) shown_path.resize(kPathCapacity - 1);
        if (Cp932ToUtf8(name) != entry.name) {
            // No CP932 spelling reaches this file; reading the lossy name
            // could even open a different file.
            ShowMessage(shown_path.c_str(), kFileNotFoundCaption);
            continue;
        }
        InputFile input;
        if (!OpenScriptFile(shown_path, input)) continue;
        planned += JoinedSize(name, input.Size());
        if (planned > text_limit_) return RefuseScript(shown_path);
        files.push_back({name, std::move(shown_path)});
    }

    script.reserve(static_cast<std::size_t>(planned));
    for (const ScriptFile& file : files) {
        if (StopRequested()) return StopLoading();
        // A file that cannot be read adds nothing, not even its header.
        InputFile input;
        if (!OpenScriptFile(file.shown_path, input)) continue;
        const std::size_t file_start = script.size();
        script += '#';
        script += file.name;
        script += '\n';
        const std::size_t text_start = script.size();
        // A file's size may read 0 (those of /proc) or have grown since:
        // what is really read counts, with room left for the line end.
        const std::uint64_t held = script.size() + 1;
        const std::uint64_t room = held < text_limit_ ? text_limit_ - held : 0;
        std::string failure;
        const StreamEnd end = input.ReadRestWithin(
            room, stop_requested_, [this](std::string_view piece) { AppendPiece(piece); }, &failure);
        if (end == StreamEnd::Stopped) return StopLoading();
        if (end == StreamEnd::TooLong) return RefuseScript(file.shown_path);
        if (end == StreamEnd::Failed) {
            ShowMessage(file.shown_path.c_str(), failure.c_str());
            script.resize(file_start);
            continue;
        }
        // The text of a file ends at its first NUL, as a C string would.
        const std::size_t nul = script.find('\0', text_start);
        if (nul != stl::npos) script.resize(nul);
        script += '\n';
        source_read_ = true;
    }
    adopt_script();
}

bool vynDecode::pack() {
    for (const DirectoryEntry& entry : ListFolder("", ".vys")) {
        if (entry.is_directory) continue;
        source_found_ = true;
        const std::string name = Utf8ToCp932(entry.name);
        InputFile input;
        if (!input.Open(entry.name)) {
            // One that is not there (a dangling link) is no script, silently;
            // one that is there but cannot be read says why.
            if (!input.Missing()) ShowMessage(name.c_str(), input.OpenFailure().c_str());
            return false;
        }
        if (input.Size() > text_limit_ + kMaskSize) {
            RefuseScript(name);
            return false;
        }
        char mask_bytes[kMaskSize] = {};
        const bool masked = input.Read(mask_bytes, kMaskSize) == kMaskSize;
        stl().swap(script);
        if (masked) {
            // A size of 0 may still hide text (the files of /proc).
            if (input.Size() > kMaskSize) script.reserve(static_cast<std::size_t>(input.Size() - kMaskSize));
            std::string failure;
            const StreamEnd end = input.ReadRestWithin(
                text_limit_, stop_requested_, [this](std::string_view piece) { AppendPiece(piece); },
                &failure);
            if (end == StreamEnd::Failed) {
                ShowMessage(name.c_str(), failure.c_str());
                stl().swap(script);
                return false;
            }
            if (end == StreamEnd::Stopped) {
                StopLoading();
                return false;
            }
            if (end == StreamEnd::TooLong) {
                RefuseScript(name);
                return false;
            }
            // Only the low byte of the mask is used. The text ends at the
            // first byte that unscrambles to NUL.
            const char mask = mask_bytes[0];
            for (std::size_t offset = 0; offset < script.size(); offset += kMaskStride)
                script[offset] ^= mask;
            const std::size_t nul = script.find('\0');
            if (nul != stl::npos) script.resize(nul);
        }
        source_read_ = true;
        adopt_script();
        return true;
    }
    return false;
}

char* vynDecode::line() {
    scr_top_bef = get_scr_top();
    char* statement = DecodeText::line();
    if (statement && statement_start)
        scr_top_bef = static_cast<int>(statement_start - text);
    else
        scr_top_bef = get_scr_top();
    return statement;
}

}  // namespace Lorquin
