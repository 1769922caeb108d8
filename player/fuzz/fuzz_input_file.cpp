// Feeds arbitrary bytes to the parser of the --input file, then hands the
// events out frame by frame as the main loop does. Whatever the bytes, the
// parser gives either events (frames from 1, in order) or one short message.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "input_replay.h"

namespace {

// A short message: the file name, the line number, what was expected and at
// most one quoted word, cut to a few dozen bytes.
constexpr std::size_t kLongestMessage = 512;

std::optional<std::uint8_t> Keys(std::string_view name) {
    if (name == "ENTER") return 0x1C;
    if (name == "A") return 0x1E;
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Quenmoor::InputFileResult result = Quenmoor::ParseInputEvents(text, "input.txt", &Keys);
    if (!result.events) {
        if (result.error.empty() || result.error.size() > kLongestMessage ||
            result.error.compare(0, 10, "input.txt:") != 0)
            std::abort();
        return 0;
    }
    if (!result.error.empty()) std::abort();

    const std::vector<Quenmoor::ReplayEvent>& events = *result.events;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].frame == 0 || (i > 0 && events[i].frame < events[i - 1].frame)) std::abort();
    }
    Quenmoor::InputReplay replay(events);
    std::vector<Quenmoor::WindowEvent> handed_out;
    for (std::size_t i = 0; i < events.size(); ++i) replay.TakeEventsUpTo(events[i].frame, handed_out);
    replay.TakeEventsUpTo(UINT32_MAX, handed_out);
    if (handed_out.size() != events.size()) std::abort();
    return 0;
}
