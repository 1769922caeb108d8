/*
 * Turns the text of an input file into frame-stamped window events and replays them.
 * ParseInputEvents reads line by line: it drops comments and a trailing carriage return, splits
 * the line into words, reads the frame number and hands the rest to ParseEvent. The first bad line
 * ends parsing with a FILE:LINE message and no events. Parsed events are sorted by frame, keeping
 * file order within a frame. InputReplay then hands them out through a cursor that only moves
 * forward, adding the held mouse buttons to wheel turns.
 */
#include "input_replay.h"

#include <algorithm>
#include <charconv>

namespace Quenmoor {
namespace {

// A word of an input file is quoted into a message with at most this many
// bytes: a damaged or binary file may hold a word of megabytes.
constexpr std::size_t kLongestQuotedWord = 64;

// Appended rather than written as "\"" + std::string(word): GCC 12 at -O3
// takes that prepend for an overlapping copy (-Wrestrict).
std::string Quoted(std::string_view word) {
    if (word.size() <= kLongestQuotedWord) {
        return std::string("\"").append(word).append("\"");
    }
    // Cut before a UTF-8 character rather than through it.
    std::size_t cut = kLongestQuotedWord;
    // Backs off at most three bytes while the first byte dropped is a UTF-8 continuation byte. For
    // example, if a two-byte character fills bytes 63 and 64, byte 64 is a continuation byte, so
    // the cut moves to 63 and the whole character is left out.
    while (cut > kLongestQuotedWord - 3 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return std::string("\"").append(word.substr(0, cut)).append("...\"");
}

// Only spaces and tabs separate words. Runs of them, and leading or trailing ones, yield no empty
// words, so "  1  close " gives "1" and "close".
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t position = 0;
    while (position < line.size()) {
        while (position < line.size() && (line[position] == ' ' || line[position] == '\t')) {
            ++position;
        }
        std::size_t start = position;
        while (position < line.size() && line[position] != ' ' && line[position] != '\t') {
            ++position;
        }
        if (position > start) {
            words.push_back(line.substr(start, position - start));
        }
    }
    return words;
}

// Accepts only a whole decimal numeral for Number. A '+', trailing text, or an out-of-range value
// such as "5000000000" for uint32_t gives nothing; a '-' is accepted only for signed types, so
// mouse coordinates may be negative.
template <typename Number> std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// A key named by the table, or written as a hex scan code such as 0x1C.
std::optional<std::uint8_t> ParseKey(std::string_view name, const KeyNameLookup& lookup_key) {
    // At least one digit must follow the "0x" or "0X"; "0x1c" and "0X1C" give the same code, and
    // "0x100" is over 255 and fails. Any other word goes to lookup_key, and an empty lookup knows
    // no names.
    if (name.size() > 2 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X')) {
        std::uint32_t code = 0;
        const char* end = name.data() + name.size();
        auto [stop, error] = std::from_chars(name.data() + 2, end, code, 16);
        if (error != std::errc() || stop != end || code > 0xFF) {
            return std::nullopt;
        }
        return static_cast<std::uint8_t>(code);
    }
    return lookup_key ? lookup_key(name) : std::nullopt;
}

std::optional<MouseButton> ParseButton(std::string_view name) {
    if (name == "left") {
        return MouseButton::Left;
    }
    if (name == "right") {
        return MouseButton::Right;
    }
    return std::nullopt;
}

// Parses the words after the frame number; on failure says what was expected.
std::optional<WindowEvent> ParseEvent(const std::vector<std::string_view>& words,
                                      const KeyNameLookup& lookup_key, std::string& error) {
    using Type = WindowEvent::Type;
    // kind is empty when the line holds only a frame number. count includes the frame number, so
    // "N key down NAME" has 4 words.
    std::string_view kind = words.size() > 1 ? words[1] : std::string_view();
    std::size_t count = words.size();
    if (kind == "key") {
        if (count != 4 || (words[2] != "down" && words[2] != "up")) {
            error = "expected \"N key down NAME\" or \"N key up NAME\"";
            return std::nullopt;
        }
        auto key = ParseKey(words[3], lookup_key);
        if (!key) {
            error = "unknown key " + Quoted(words[3]) +
                    " (use ENTER, NUMENTER, UP, DOWN, LEFT, RIGHT, LCTRL, RCTRL, F1..F12, A..Z "
                    "or a hex scan code such as 0x1C)";
            return std::nullopt;
        }
        return WindowEvent::Key(words[2] == "down" ? Type::KeyDown : Type::KeyUp, *key);
    }
    if (kind == "mouse") {
        if (count == 5 && words[2] == "move") {
            auto x = ParseNumber<int>(words[3]);
            auto y = ParseNumber<int>(words[4]);
            if (!x || !y) {
                error = "expected whole numbers in \"N mouse move X Y\"";
                return std::nullopt;
            }
            return WindowEvent::MouseMove(*x, *y);
        }
        if (count == 4 && (words[2] == "down" || words[2] == "up")) {
            if (auto button = ParseButton(words[3])) {
                return WindowEvent::Button(words[2] == "down" ? Type::ButtonDown : Type::ButtonUp, *button);
            }
        }
        // Every malformed mouse line, including an unknown button name, ends here with this one
        // message.
        error = "expected \"N mouse move X Y\", \"N mouse down left|right\" or \"N mouse up left|right\"";
        return std::nullopt;
    }
    if (kind == "wheel") {
        bool direction_ok = count >= 3 && (words[2] == "up" || words[2] == "down");
        // Extra words are refused: with ctrl the line must have exactly 4 words, the last being
        // "ctrl".
        bool ctrl_ok = count == 3 || (count == 4 && words[3] == "ctrl");
        if (!direction_ok || !ctrl_ok) {
            error = "expected \"N wheel up|down [ctrl]\"";
            return std::nullopt;
        }
        // "up" turns the wheel away from the user, as scrolling up does.
        return WindowEvent::Wheel(words[2] == "up" ? 1 : -1, count == 4 ? kHeldCtrl : 0);
    }
    if (kind == "close") {
        if (count != 2) {
            error = "expected \"N close\"";
            return std::nullopt;
        }
        return WindowEvent{Type::Close};
    }
    // Quoted shortens a long unknown word, which keeps the message short.
    error = kind.empty() ? "expected an event after the frame number"
                         : "unknown event " + Quoted(kind) + " (use key, mouse, wheel or close)";
    return std::nullopt;
}

}  // namespace

InputFileResult ParseInputEvents(std::string_view text, std::string_view file_name,
                                 const KeyNameLookup& lookup_key) {
    std::vector<ReplayEvent> events;
    std::size_t line_number = 0;
    // A last line without a newline is still read. Text ending in '\n' adds no empty line, because
    // the loop stops once the text is empty. Blank and comment lines still count for line_number.
    while (!text.empty()) {
        ++line_number;
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Cutting at '#' first also drops a '\r' that followed the comment; any '\r' left at the
        // end is removed next, so CRLF files read like LF files.
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        auto words = SplitWords(line);
        if (words.empty()) {
            continue;
        }
        // Line numbers start at 1, giving messages such as "input.txt:3: expected \"N close\"".
        auto fail = [&](const std::string& what) {
            return InputFileResult{std::nullopt,
                                   std::string(file_name) + ":" + std::to_string(line_number) + ": " + what};
        };
        // Frames count from 1, so "0 close" fails, as do "-1 close" and "x close".
        auto frame = ParseNumber<std::uint32_t>(words[0]);
        if (!frame || *frame == 0) {
            return fail("expected a frame number from 1 at the start of the line, got " + Quoted(words[0]));
        }
        std::string error;
        auto event = ParseEvent(words, lookup_key, error);
        if (!event) {
            return fail(error);
        }
        events.push_back({*frame, *event});
    }
    // A stable sort, so a "2 key up A" written after a "2 key down A" is still delivered after it.
    std::stable_sort(events.begin(), events.end(),
                     [](const ReplayEvent& a, const ReplayEvent& b) { return a.frame < b.frame; });
    return {std::move(events), {}};
}

void InputReplay::TakeEventsUpTo(std::uint32_t frame, std::vector<WindowEvent>& out) {
    // Events are sorted, so the loop stops at the first later frame. A call with a lower frame
    // than before hands out nothing, and no event is handed out twice.
    for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
        WindowEvent event = events_[next_].event;
        // The bit is worked out for every event but used only for button presses and releases.
        unsigned bit = event.button == MouseButton::Left ? kHeldLeftButton : kHeldRightButton;
        if (event.type == WindowEvent::Type::ButtonDown) {
            held_buttons_ |= bit;
        } else if (event.type == WindowEvent::Type::ButtonUp) {
            held_buttons_ &= ~bit;
        } else if (event.type == WindowEvent::Type::Wheel) {
            // Only wheel turns carry the held buttons, merged with their own ctrl flag. After "3
            // mouse down left", "4 wheel up ctrl" carries kHeldCtrl | kHeldLeftButton.
            event.held |= held_buttons_;
        }
        out.push_back(event);
    }
}

}  // namespace Quenmoor
