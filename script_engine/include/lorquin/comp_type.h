#pragma once

namespace Lorquin {

// One entry of a keyword table: the keyword and what `comp` answers for it.
// A table is an array of entries closed by an entry whose name is null; the
// first entry that matches wins, so a repeated keyword has no effect.
struct CompType {
    const char* name;
    int value;
};

}  // namespace Lorquin
