#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include <lorquin/comp_type.h>
#include <lorquin/lorquin_export.h>

namespace Lorquin {

// One block of script text with a statement cursor and a word cursor.
//
// Statements end at CR, LF, NUL or ';' (a ';' that begins a statement makes
// the rest of the line a comment) and are cut to kLineCapacity - 1 bytes;
// words are separated by spaces and tabs. Statements and words live in
// `line_buf` and stay valid only until the next `line`.
class LORQUIN_API DecodeText {
public:
    // Statements longer than this, terminator included, are cut.
    static constexpr std::size_t kLineCapacity = 1024;
    // Folder names longer than kFolderCapacity - 2 characters are cut.
    static constexpr std::size_t kFolderCapacity = 32;
    // Paths built by `load` are cut to kPathCapacity - 1 bytes.
    static constexpr std::size_t kPathCapacity = 256;
    // The largest script file read, one byte under 2 GiB, so that its text
    // block (a power of two above the size) stays at 2 GiB; a file of 2 GiB
    // or more is refused before any of it is read.
    static constexpr std::uint64_t kLargestScript = (std::uint64_t{1} << 31) - 1;
    // How much text `line` passes over between two stop questions.
    static constexpr std::size_t kBytesPerStopQuestion = 64 * 1024;

    explicit DecodeText(const char* folder_name = nullptr);
    ~DecodeText();  // not virtual: nothing deletes a script through this class
    DecodeText(const DecodeText&) = delete;
    DecodeText& operator=(const DecodeText&) = delete;

    // Reads one whole file ("folder\name", or the name alone without a
    // folder; CP932, '\' separators) into the text and puts the statement
    // cursor at its start. A file that cannot be read shows its path with a
    // message and returns false; the previous text stays.
    virtual bool load(const char* file_name);

    // Takes `source` as the whole text, as `load` would have read it from a
    // file, and puts the statement cursor at its start: for scripts that
    // are put together in memory rather than read from a folder. False when
    // no block that large can be had; the reader then holds no text.
    bool LoadText(std::string_view source);

    // The next statement, or null at the end of the text (and every time
    // after it). Empty and comment lines are passed over.
    virtual char* line();

    // The next word of the current statement, or null.
    char* word();
    // The general word splitter: `separators` lists the separator bytes;
    // the one at `end_index` ends the statement when it follows a word.
    char* word(const char* separators, int end_index);

    // Puts the statement cursor back at the start of the text.
    void ReStart();

    // Asked by `line` each time it has passed over another
    // kBytesPerStopQuestion bytes of text (empty and comment lines, or the
    // statements that a skip or a label search reads), so that a termination
    // signal need not wait for a long run of them; a derived class that loads
    // the text asks it while it reads, too. It must be cheap (a signal flag).
    // True ends the reading for good: `line` gives null from then on, as at
    // the end of the text. Empty: never asked.
    void AskWhileReading(std::function<bool()> stop_requested) {
        stop_requested_ = std::move(stop_requested);
    }
    // True once the question set by AskWhileReading made `line` stop.
    bool ReadingStopped() const { return reading_stopped_; }

    // Keyword matching with ASCII-only case folding (bytes 'A'-'Z' fold to
    // 'a'-'z', nothing else folds, Shift-JIS trail bytes included).
    // A null word matches nothing.
    static int comp(const char* word, const char* const* list);  // index or -1
    static bool comp(const char* word, const char* text);
    static int comp(const char* word, const CompType* table);  // value or -1

protected:
    // Makes the text block hold at least `size` bytes and a terminating NUL
    // behind them (capacity: the smallest power of two above `size`); the
    // new block is zero-filled and the old contents are lost. If no memory
    // can be had, `text` is null and the capacity 0. Blocks come from
    // std::calloc and go back with std::free.
    virtual void heap(unsigned long size);

    // Asks the question set by AskWhileReading; false when there is none.
    bool StopRequested() const { return stop_requested_ && stop_requested_(); }

    char folder[kFolderCapacity];
    char* text = nullptr;          // NUL-terminated script text
    char line_buf[kLineCapacity];  // the current statement
    char* cursor = nullptr;        // where the next statement begins; null at the end
    char* word_pos = nullptr;      // where the next word begins; null when none is left
    // Where in `text` the statement last returned by `line` began (after any
    // empty or comment lines passed over); null when `line` gave null.
    char* statement_start = nullptr;
    // Capacity in bytes of the block behind `text` that `heap` allocated (0
    // when there is none). A derived class that points `text` at text of its
    // own frees the block first (std::free) and sets this to 0.
    std::size_t text_capacity = 0;

private:
    std::function<bool()> stop_requested_;
    // Text passed over by `line` since the question was last asked.
    std::size_t passed_since_question_ = 0;
    bool reading_stopped_ = false;
};

}  // namespace Lorquin
