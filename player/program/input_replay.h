#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "window_event.h"

namespace Quenmoor {

// An event of an input file together with the frame before whose step it
// is delivered.
struct ReplayEvent {
    std::uint32_t frame = 0;
    WindowEvent event;
};

// Turns a key name of an input file into a DirectInput scan code; nothing
// when the name is unknown.
using KeyNameLookup = std::function<std::optional<std::uint8_t>(std::string_view)>;

struct InputFileResult {
    std::optional<std::vector<ReplayEvent>> events;  // ordered by frame, file order within a frame
    std::string error;                               // "FILE:LINE: what is wrong"
};

// Reads the event lines of an input file: one event a line, '#' starts a
// comment, blank lines are allowed.
//   N key down NAME | N key up NAME | N mouse move X Y
//   N mouse down left|right | N mouse up left|right
//   N wheel up|down [ctrl] | N close
// `file_name` only names the file in messages.
[[nodiscard]] InputFileResult ParseInputEvents(std::string_view text, std::string_view file_name,
                                               const KeyNameLookup& lookup_key);

// Hands out the replayed events frame by frame.
class InputReplay {
public:
    InputReplay() = default;
    explicit InputReplay(std::vector<ReplayEvent> events) : events_(std::move(events)) {}

    bool Empty() const { return events_.empty(); }

    // Appends every event numbered `frame` or lower that was not handed out yet.
    void TakeEventsUpTo(std::uint32_t frame, std::vector<WindowEvent>& out);

private:
    std::vector<ReplayEvent> events_;
    std::size_t next_ = 0;
    // Buttons pressed by the replay, so that a replayed wheel turn carries the
    // held buttons as a real one would.
    unsigned held_buttons_ = 0;
};

}  // namespace Quenmoor
