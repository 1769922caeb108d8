#pragma once

#include <lorquin/decode_text.h>
#include <lorquin/export.h>

#include <memory>
#include <string>

namespace Lorquin {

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
    // none of them could be read: a dangling link, a FIFO, a device, a file
    // too large. The game then has no script, which is a mistake.
    bool NoSourceRead() const { return source_found_ && !source_read_; }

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

    int scr_top_bef = 0;
    stl script;
    bool source_found_ = false;
    bool source_read_ = false;
};

}  // namespace Lorquin
