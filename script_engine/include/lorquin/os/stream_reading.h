#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include <lorquin/lorquin_export.h>

namespace Lorquin {

// How reading a stream to its end came out.
enum class StreamEnd {
    Reached,  // its end was read
    TooLong,  // it holds more than the limit; reading stopped at the piece that passed it
    Stopped,  // the caller's stop question said so
    Failed,   // the system refused a read
};

// Asked between the pieces of a long read: true ends it (a termination
// signal came). Empty: never asked.
using StopQuestion = std::function<bool()>;
// Takes each piece read, in order.
using PieceTaker = std::function<void(std::string_view piece)>;

// Reads `descriptor` from where it stands to its end (a file, a pipe, a
// socket) and hands every piece to `take`, but never more than `limit` bytes
// in all: a stream that holds more is refused as soon as a piece that passes
// the limit is read (that piece is not taken), whatever size it claims. `stop` is asked before every piece
// and, while a pipe stays open with nothing to read, every tenth of a
// second, so that a writer that never writes cannot keep the caller from
// ending. On Failed, `error` holds the system's errno.
LORQUIN_API StreamEnd ReadToEndWithin(int descriptor, std::uint64_t limit, const StopQuestion& stop,
                                      const PieceTaker& take, int& error);

}  // namespace Lorquin
