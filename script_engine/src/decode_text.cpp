#include <lorquin/decode_text.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <lorquin/ascii_case.h>
#include <lorquin/os/input_file.h>
#include <lorquin/os/message.h>
#include <lorquin/os/path.h>

#include "src/file_not_found_caption.h"
#include "src/script_too_large_caption.h"

namespace Lorquin {

namespace {

// Blocks above this would not fit the sizes the script format allows.
constexpr unsigned long kLargestBlock = 1ul << 32;

// Shown with the path of a script file whose text no block could be had for.
constexpr char kScriptNotHeldCaption[] = "the script cannot be held: not enough memory";

}  // namespace

DecodeText::DecodeText(const char* folder_name) {
    word_pos = line_buf;
    std::memset(line_buf, 0, sizeof line_buf);
    heap(kLineCapacity);
    std::memset(folder, 0, sizeof folder);
    if (folder_name) std::strncpy(folder, folder_name, kFolderCapacity - 2);
}

DecodeText::~DecodeText() {
    // A derived class that pointed `text` at text of its own has set the
    // capacity to 0: that text is not ours to free.
    if (text && text_capacity > 0) std::free(text);
    text = nullptr;
    text_capacity = 0;
}

void DecodeText::heap(unsigned long size) {
    // One byte more than asked for, so that a text that fills the request
    // exactly is still NUL-terminated.
    if (text && text_capacity > size) return;
    unsigned long capacity = 1;
    while (capacity <= size && capacity <= kLargestBlock) capacity *= 2;
    if (text && text_capacity > 0) std::free(text);
    text = nullptr;
    text_capacity = 0;
    if (capacity <= size) return;  // too large for any script
    text = static_cast<char*>(std::calloc(capacity, 1));
    if (text) text_capacity = capacity;
}

bool DecodeText::load(const char* file_name) {
    if (!file_name) file_name = "";
    char path[kPathCapacity];
    if (folder[0] != '\0') {
        std::snprintf(path, sizeof path, "%s\\%s", folder, file_name);
    } else {
        std::snprintf(path, sizeof path, "%s", file_name);
    }

    InputFile file;
    if (!file.Open(ResolveScriptPath(path))) {
        // "Not found" only for a file that is not there; otherwise the
        // system's reason, or what the path is instead of a file.
        ShowMessage(path, file.Missing() ? kFileNotFoundCaption : file.OpenFailure().c_str());
        return false;
    }
    // A file that reports no size may still hold text (the files of /proc):
    // it is read to its end, within the same bound.
    std::string unsized;
    if (file.Size() > kLargestScript ||
        (file.Size() == 0 && file.ReadToEnd(unsized, kLargestScript) != InputFile::WholeRead::Read)) {
        ShowMessage(path, kScriptTooLargeCaption);
        return false;
    }
    if (text) std::memset(text, 0, text_capacity);
    const std::uint64_t size = file.Size() == 0 ? unsized.size() : file.Size();
    heap(static_cast<unsigned long>(size));
    if (!text) {
        // The file is there: it is the memory that is missing.
        cursor = nullptr;
        ShowMessage(path, kScriptNotHeldCaption);
        return false;
    }
    const std::size_t read = unsized.empty() ? file.Read(text, static_cast<std::size_t>(size))
                                             : unsized.copy(text, unsized.size());
    text[read] = '\0';
    cursor = text;
    return true;
}

bool DecodeText::LoadText(std::string_view source) {
    // A block kept from an earlier, longer text must not show its tail
    // behind this one.
    if (text) std::memset(text, 0, text_capacity);
    heap(static_cast<unsigned long>(source.size()));
    statement_start = nullptr;
    if (!text) {
        cursor = nullptr;
        return false;
    }
    if (!source.empty()) std::memcpy(text, source.data(), source.size());
    cursor = text;
    return true;
}

char* DecodeText::line() {
    // Empty and comment lines are passed over in this loop rather than by
    // calling `line` again, so a long run of them cannot exhaust the stack.
    bool buffer_cleared = false;
    for (;;) {
        if (passed_since_question_ >= kBytesPerStopQuestion) {
            passed_since_question_ = 0;
            if (!reading_stopped_ && StopRequested()) reading_stopped_ = true;
        }
        if (reading_stopped_ || !cursor || *cursor == '\0') {
            cursor = nullptr;
            word_pos = nullptr;
            statement_start = nullptr;
            return nullptr;
        }
        // Once is enough however many lines are passed over.
        if (!buffer_cleared) {
            std::memset(line_buf, 0, sizeof line_buf);
            buffer_cleared = true;
        }
        word_pos = line_buf;
        const char* const line_start = cursor;

        const std::size_t length = std::strcspn(cursor, "\r\n;");
        if (length > 0) {
            // The buffer keeps room for its NUL; the rest of a longer
            // statement is dropped.
            std::memcpy(line_buf, cursor, length < kLineCapacity - 1 ? length : kLineCapacity - 1);
            statement_start = cursor;
            char* terminator = cursor + length;
            if (*terminator == '\0' || terminator[1] == '\0') {
                cursor = nullptr;
            } else {
                cursor = terminator + 1;
            }
            passed_since_question_ += length + 1;
            return line_buf;
        }

        if (*cursor == ';') cursor += std::strcspn(cursor, "\r\n");
        // A CR LF pair is one line end; a lone CR is one too, and the byte
        // behind it belongs to the next line.
        if (*cursor == '\r') {
            ++cursor;
            if (*cursor == '\n') ++cursor;
        } else if (*cursor == '\n') {
            ++cursor;
        }
        passed_since_question_ += static_cast<std::size_t>(cursor - line_start);
    }
}

char* DecodeText::word() { return word(" \t;", 2); }

char* DecodeText::word(const char* separators, int end_index) {
    if (!separators) separators = "";
    const int separator_count = static_cast<int>(std::strlen(separators));
    const char end_separator = (end_index >= 0 && end_index < separator_count) ? separators[end_index] : '\0';

    for (;;) {
        if (!word_pos || *word_pos == '\0') return nullptr;
        const std::size_t length = std::strcspn(word_pos, separators);
        if (length == 0) {
            if (end_separator != '\0' && *word_pos == end_separator) *word_pos = '\0';
            ++word_pos;
            continue;
        }
        char* start = word_pos;
        char* behind = word_pos + length;
        if (*behind == '\0') {
            word_pos = nullptr;
        } else if (end_separator != '\0' && *behind == end_separator) {
            *behind = '\0';
            word_pos = nullptr;
        } else {
            *behind = '\0';
            word_pos = behind + 1;
        }
        return start;
    }
}

void DecodeText::ReStart() { cursor = text; }

int DecodeText::comp(const char* word, const char* const* list) {
    if (!word || !list) return -1;
    for (int i = 0; list[i]; ++i) {
        if (EqualsFolded(word, list[i])) return i;
    }
    return -1;
}

bool DecodeText::comp(const char* word, const char* text) { return word && text && EqualsFolded(word, text); }

int DecodeText::comp(const char* word, const CompType* table) {
    if (!word || !table) return -1;
    for (const CompType* entry = table; entry->name; ++entry) {
        if (EqualsFolded(word, entry->name)) return entry->value;
    }
    return -1;
}

}  // namespace Lorquin
