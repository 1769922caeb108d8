#pragma once

// Setting up the objects under measurement through their own sub-command
// path, as a script would, from a block of lines held in a string.

#include <string>

#include <lorquin/vyn_decode.h>
#include <lorquin/vyn_default.h>

namespace pirrelt_benchmark {

// Hands every line of `block` to `object` as one sub-command.
inline void RunBlock(Lorquin::vynDefault& object, const std::string& block) {
    Lorquin::vynDecode script(nullptr);
    script.LoadText(block);
    while (script.line()) {
        if (char* word = script.word()) object.Decode(word, script);
    }
}

}  // namespace pirrelt_benchmark
