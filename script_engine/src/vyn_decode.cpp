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

// Shown after the script folder's name and why it could not be listed.
constexpr char kFolderNotListedCaption[] = "the script folder could not be listed";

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
std::uint64_t JoinedSize(const std::string& header_name, std::uint64_t size) {
    return header_name.size() + 2 + size + 1;
}

// A text that outgrows its block moves to a larger one in pieces this large,
// with a stop question between them.
constexpr std::size_t kMovePiece = std::size_t{1} << 20;

// One "*.txt" file of the folder, as the join uses it.
struct ScriptFile {
    std::string header_name;  // what its header line carries after '#'
    std::string path;         // to open: the folder and the name's own bytes
    std::string shown_path;   // "folder\name" in UTF-8, as messages show it
};

ScriptFile DescribeScriptFile(const char* folder, const std::string& folder_path, const std::string& name) {
    ScriptFile file;
    // Header lines carry the name in the script's own encoding, so that a
    // jump to "#name" written in a Shift-JIS script finds them. A name
    // without a CP932 spelling (or one that is no UTF-8, such as Shift-JIS
    // bytes on disk) keeps its own bytes: a lossy spelling could be another
    // file's.
    const std::string cp932_name = Utf8ToCp932(name);
    file.header_name = Cp932ToUtf8(cp932_name) == name ? cp932_name : name;
    // Opened by the bytes the listing gave: converted back and forth, the
    // name could miss the file or even name another one.
    file.path = folder_path.empty() ? name : folder_path + "/" + name;
    file.shown_path = folder[0] ? Cp932ToUtf8(folder) + "\\" + name : name;
    return file;
}

// Opens a script file, or names it with why it cannot be read: the
// "not found" caption for a file that is not there, else the system's reason
// or what the path is instead of a file.
bool OpenScriptFile(const ScriptFile& file, InputFile& input) {
    if (input.Open(file.path)) return true;
    ShowUtf8Message(file.shown_path, input.Missing() ? kFileNotFoundCaption : input.OpenFailure().c_str());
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
    ShowUtf8Message(shown_path, caption.c_str());
    refused_ = true;
    stl().swap(script);
    adopt_script();
}

void vynDecode::ReserveText(std::uint64_t expected) {
    // A file may hold more than its size said when it was listed (one
    // appended to while it loads, or one of /proc). Moving the text then
    // holds the old block and the new one at once, which stays within the
    // limit only for a text of at most half of it; a larger text takes the
    // whole limit now, of which only the pages written are ever used, and
    // never moves.
    const std::uint64_t room = expected > text_limit_ / 2 ? text_limit_ : expected;
    script.reserve(static_cast<std::size_t>(room));
}

bool vynDecode::MoveToLargerBlock(std::uint64_t needed) {
    // As much again as the block holds, as the string would grow itself,
    // while the moved text stays within half the limit; past that the whole
    // limit at once, so that it never moves again.
    const std::uint64_t doubled = std::max<std::uint64_t>(needed, std::uint64_t{script.capacity()} * 2);
    const std::uint64_t room = doubled <= text_limit_ / 2 ? doubled : std::max(needed, text_limit_);
    stl grown;
    grown.reserve(static_cast<std::size_t>(room));
    // Half the limit still takes a while to copy: a signal need not wait.
    for (std::size_t moved = 0; moved < script.size(); moved += kMovePiece) {
        if (moved > 0 && StopRequested()) return false;
        grown.append(script, moved, kMovePiece);
    }
    script.swap(grown);
    return true;
}

void vynDecode::AppendPiece(std::string_view piece) {
    if (move_stopped_) return;
    if (script.size() + piece.size() > script.capacity() &&
        !MoveToLargerBlock(script.size() + piece.size())) {
        move_stopped_ = true;
        return;
    }
    script.append(piece);
}

StreamEnd vynDecode::ReadInto(InputFile& input, std::uint64_t limit, std::string& failure) {
    // A stop said while the text moved is answered at the next piece.
    return input.ReadRestWithin(
        limit, [this] { return move_stopped_ || StopRequested(); },
        [this](std::string_view piece) { AppendPiece(piece); }, &failure);
}

void vynDecode::load() {
    const std::string folder_path = ResolveScriptPath(folder);
    std::string error;
    const std::vector<DirectoryEntry> entries = ListFolder(folder_path, ".txt", &error);
    // A folder that is there but cannot be listed is no missing file: the
    // system's reason follows its name.
    if (!error.empty()) ShowMessage((std::string(folder) + ": " + error).c_str(), kFolderNotListedCaption);

    // First the sizes: a script that would pass the limit is refused before
    // any of it is read, and the text is made once, as large as the files
    // say, instead of growing copy by copy. No file is held open between the
    // two rounds, however many there are.
    std::vector<ScriptFile> files;
    std::uint64_t planned = 0;
    for (const DirectoryEntry& entry : entries) {
        if (entry.is_directory) continue;
        source_found_ = true;
        if (StopRequested()) return StopLoading();
        ScriptFile file = DescribeScriptFile(folder, folder_path, entry.name);
        InputFile input;
        if (!OpenScriptFile(file, input)) continue;
        planned += JoinedSize(file.header_name, input.Size());
        if (planned > text_limit_) return RefuseScript(file.shown_path);
        files.push_back(std::move(file));
    }

    ReserveText(planned);
    for (const ScriptFile& file : files) {
        if (StopRequested()) return StopLoading();
        // A file that cannot be read adds nothing, not even its header.
        InputFile input;
        if (!OpenScriptFile(file, input)) continue;
        const std::size_t file_start = script.size();
        // What remains of the limit after this header and the line end
        // behind the text is the most the file may add: a file may have
        // grown since its size was taken, and those of /proc say 0.
        const std::uint64_t held = file_start + file.header_name.size() + 2 + 1;
        if (held > text_limit_) return RefuseScript(file.shown_path);
        AppendPiece("#");
        AppendPiece(file.header_name);
        AppendPiece("\n");
        const std::size_t text_start = script.size();
        std::string failure;
        const StreamEnd end = ReadInto(input, text_limit_ - held, failure);
        if (end == StreamEnd::Stopped || move_stopped_) return StopLoading();
        if (end == StreamEnd::TooLong) return RefuseScript(file.shown_path);
        if (end == StreamEnd::Failed) {
            ShowUtf8Message(file.shown_path, failure.c_str());
            script.resize(file_start);
            continue;
        }
        // The text of a file ends at its first NUL, as a C string would.
        const std::size_t nul = script.find('\0', text_start);
        if (nul != stl::npos) script.resize(nul);
        AppendPiece("\n");
        source_read_ = true;
    }
    adopt_script();
}

bool vynDecode::pack() {
    for (const DirectoryEntry& entry : ListFolder("", ".vys")) {
        if (entry.is_directory) continue;
        source_found_ = true;
        // Opened and named by the bytes the listing gave.
        const std::string& name = entry.name;
        InputFile input;
        if (!input.Open(name)) {
            // One that is not there (a dangling link) is no script, silently;
            // one that is there but cannot be read says why.
            if (!input.Missing()) ShowUtf8Message(name, input.OpenFailure().c_str());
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
            if (input.Size() > kMaskSize) ReserveText(input.Size() - kMaskSize);
            std::string failure;
            const StreamEnd end = ReadInto(input, text_limit_, failure);
            if (end == StreamEnd::Stopped || move_stopped_) {
                StopLoading();
                return false;
            }
            if (end == StreamEnd::Failed) {
                ShowUtf8Message(name, failure.c_str());
                stl().swap(script);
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
