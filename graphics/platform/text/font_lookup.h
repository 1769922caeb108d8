#pragma once
// Where the face of the text objects lives on this machine.

#include <optional>
#include <string>

namespace Fennisk::Text {

struct FontFile {
    std::string path;
    int index = 0;  // face index inside a collection
};

// The scripts' face "ＭＳ ゴシック" if fontconfig has it (or an alias of it),
// else IPAGothic, else the best Japanese monospace face, else the first
// monospace face in fontconfig's ranking that draws ASCII, else the first
// face that does (said once on stderr); `bold` prefers a
// bold file of that family (the caller synthesises bold when the file it
// gets is not). Looked up once per weight for the process.
std::optional<FontFile> FindTextFace(bool bold);

}  // namespace Fennisk::Text
