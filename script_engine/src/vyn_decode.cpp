#include <lorquin/vyn_decode.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <lorquin/os/encoding.h>
#include <lorquin/os/file_listing.h>
#include <lorquin/os/input_file.h>
#include <lorquin/os/message.h>
#include <lorquin/os/path.h>

#include "src/file_not_found_caption.h"
#include "src/script_too_large_caption.h"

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

void vynDecode::load() {
    const std::string folder_path = ResolveScriptPath(folder);
    std::string error;
    const std::vector<DirectoryEntry> entries = ListFolder(folder_path, ".txt", &error);
    if (!error.empty()) ShowMessage((std::string(folder) + ": " + error).c_str(), kFileNotFoundCaption);
    for (const DirectoryEntry& entry : entries) {
        if (entry.is_directory) continue;
        source_found_ = true;
        // Header lines carry the name in the script's own encoding, so that a
        // jump to "#name" written in a Shift-JIS script finds them.
        const std::string name = Utf8ToCp932(entry.name);
        if (Cp932ToUtf8(name) != entry.name) {
            // No CP932 spelling reaches this file; reading the lossy name
            // could even open a different file.
            const std::string path = folder[0] ? std::string(folder) + "\\" + name : name;
            ShowMessage(path.c_str(), kFileNotFoundCaption);
            continue;
        }
        // A file that cannot be read adds nothing: neither its header nor the
        // text of the file read before it.
        if (!DecodeText::load(name.c_str())) continue;
        source_read_ = true;
        script += '#';
        script += name;
        script += '\n';
        script += text;
        script += '\n';
    }
    adopt_script();
}

bool vynDecode::pack() {
    std::optional<std::string> file;
    for (const DirectoryEntry& entry : ListFolder("", ".vys")) {
        if (entry.is_directory) continue;
        source_found_ = true;
        InputFile input;
        if (!input.Open(entry.name)) return false;
        std::string contents;
        if (input.ReadToEnd(contents, kLargestScript + kMaskSize) != InputFile::WholeRead::Read) {
            ShowMessage(Utf8ToCp932(entry.name).c_str(), kScriptTooLargeCaption);
            return false;
        }
        file = std::move(contents);
        break;
    }
    if (!file) return false;
    source_read_ = true;

    script.clear();
    if (file->size() > kMaskSize) {
        const char mask = (*file)[0];
        std::string_view body(file->data() + kMaskSize, file->size() - kMaskSize);
        // The text ends at the first byte that unscrambles to NUL.
        std::size_t length = 0;
        for (; length < body.size(); ++length) {
            char c = body[length];
            if (length % kMaskStride == 0) c = static_cast<char>(c ^ mask);
            if (c == '\0') break;
            script += c;
        }
    }
    adopt_script();
    return true;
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
