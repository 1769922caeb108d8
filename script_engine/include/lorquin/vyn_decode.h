#pragma once

#include <lorquin/decode_text.h>
#include <lorquin/lorquin_export.h>
#include <lorquin/memory_budget.h>
#include <lorquin/os/stream_reading.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Lorquin {

class InputFile;

// One whole script as a single text: either every "*.txt" file of a folder,
// each behind a header line "#name", or one scrambled "*.vys" file of the
// current directory. The statement cursor is also exposed as a byte offset
// so that callers can keep positions (returns, loops) as plain integers.
class LORQUIN_API vynDecode : public DecodeText {
public:
    // The allocator of the engine's string type. It adds nothing to the
    // standard one; it only gives the string type a name of its own.
    class all : public std::allocator<char> {
    public:
        template <class U> struct rebind { using other = all; };
        all() noexcept = default;
        all(const all&) noexcept = default;
        all& operator=(const all&) noexcept = default;
    };

    class stl : public std::basic_string<char, std::char_traits<char>, all> {
    public:
        using std::basic_string<char, std::char_traits<char>, all>::basic_string;
    };

    // The most script text a game may hold, its files and header lines
    // joined: a script that would pass it is refused whole before the file
    // that passes it is read, or, for a file that holds more than its size
    // said, as soon as the text read passes it. The text never takes more
    // memory than this, also while it grows.
    static constexpr std::uint64_t kLargestScriptText = MemoryBudget::kDefaultLimit;

    explicit vynDecode(const char* folder_name);
    ~vynDecode();

    vynDecode(const vynDecode&) = delete;
    vynDecode& operator=(const vynDecode&) = delete;

    using DecodeText::load;
    // Joins the folder's "*.txt" files (sorted by name) into the script.
    void load();
    // Loads the first "*.vys" file of the current directory; false when
    // there is none or it cannot be read.
    bool pack();
    // True when script files were there (a "*.vys" or "*.txt" files) but
    // none of them could be read: a dangling link, a FIFO, a device. The
    // game then has no script, which is a mistake.
    bool NoSourceRead() const { return source_found_ && !source_read_; }

    // The question set by AskWhileReading is also asked by `load` and `pack`
    // before every file, every piece of a file read and every megabyte of
    // text moved to a larger block: true stops the load and leaves an empty
    // script, so that a termination signal need not wait for a large script.
    // True when the load was stopped that way.
    bool LoadStopped() const { return load_stopped_; }
    // True when the script would have passed the limit and was refused
    // whole; the file that passed it has been named in a message.
    bool Refused() const { return refused_; }
    // Tests lower the limit to show a refusal without real gigabytes.
    void LimitScriptText(std::uint64_t bytes) { text_limit_ = bytes; }

    char* line() override;

    // The offset of the end of the script; set_scr_top maps it back to the
    // end state, so an end position can be saved and restored.
    static constexpr int kEndOffset = -1;

    int get_scr_top() const { return cursor ? static_cast<int>(cursor - text) : kEndOffset; }
    void set_scr_top(int offset) { cursor = offset < 0 ? nullptr : text + offset; }
    int get_scr_top_bef() const { return scr_top_bef; }

protected:
    // Releases the base's own block; the text then lives in `script`.
    void Free();

private:
    void adopt_script();
    // Ends a load early with an empty script: stopped, or refused with the
    // name of the file that passed the limit.
    void StopLoading();
    void RefuseScript(const std::string& shown_path);
    // Makes room for a text of `expected` bytes, as the files' sizes say.
    void ReserveText(std::uint64_t expected);
    // Moves the text to a block that holds `needed` bytes; false when a stop
    // was asked for on the way (the text is then as it was).
    bool MoveToLargerBlock(std::uint64_t needed);
    // Appends a piece read, moving the text to a larger block when it has
    // outgrown its own (never past the limit); nothing once a move stopped.
    void AppendPiece(std::string_view piece);
    // Reads the rest of `input` behind the text, at most `limit` bytes.
    StreamEnd ReadInto(InputFile& input, std::uint64_t limit, std::string& failure);

    int scr_top_bef = 0;
    stl script;
    bool source_found_ = false;
    bool source_read_ = false;
    std::uint64_t text_limit_ = kLargestScriptText;
    bool load_stopped_ = false;
    bool refused_ = false;
    bool move_stopped_ = false;
};

}  // namespace Lorquin
