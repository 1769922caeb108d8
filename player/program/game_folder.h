#pragma once

#include <string>

namespace Quenmoor {

// Whether `folder` looks like a game: it holds a folder "scr" or a "*.vys"
// file (names compared ignoring ASCII case, as the player reads them).
bool LooksLikeGameFolder(const std::string& folder);

// The game folder when the command line names none: the current folder when
// it looks like a game, so that "quenmoor" typed inside a game plays it;
// otherwise the program's own folder, where a game shipped beside the
// program lives.
std::string DefaultGameFolder(const std::string& current_folder, const std::string& program_folder);

}  // namespace Quenmoor
