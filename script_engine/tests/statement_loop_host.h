#pragma once

#include <string>
#include <vector>

#include <lorquin/flag_list.h>
#include <lorquin/shared_state.h>
#include <lorquin/vyn_decode.h>
#include <lorquin/vyn_default.h>

namespace lorquin_test {

// A minimal host: runs statements the way the player's loop offers them to
// the built-in statements, and records every statement word that is not a
// built-in one (so a test sees which plain statements "ran").
class StatementLoopHost : public Lorquin::vynDefault {
public:
    using vynDefault::ATOF;
    using vynDefault::ATOI;
    using vynDefault::ATOS;
    using vynDefault::def_decode;
    using vynDefault::jump;

    bool Update() override { return false; }
    void Draw() override {}
    bool Decode(char*, Lorquin::vynDecode&) override { return false; }

    // Runs statements until the end of the script or until FLAG_END.
    void Run(Lorquin::vynDecode& script, int statement_limit = 10000) {
        for (int i = 0; i < statement_limit && script.line(); ++i) {
            if (GetFlagList().flags & Lorquin::FLAG_END) return;
            char* word = script.word();
            if (!word || word[0] == '*') continue;  // labels, as the player passes them over
            if (!def_decode(word, script)) ran.emplace_back(word);
            if (GetFlagList().flags & Lorquin::FLAG_END) return;
        }
    }

    std::vector<std::string> ran;
};

}  // namespace lorquin_test
