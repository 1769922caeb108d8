#pragma once

// The player's messages, as CP932 bytes.
namespace Quenmoor {

// Shown behind a word that no statement, keyword or object takes:
// "\n定義されていない命令・またはオブジェクトです".
inline constexpr char kUndefinedWordMessage[] =
    "\x0A\x92\xE8\x8B\x60\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xC8\x82\xA2\x96\xBD\x97\xDF"
    "\x81\x45\x82\xDC\x82\xBD\x82\xCD\x83\x49\x83\x75\x83\x57\x83\x46\x83\x4E\x83\x67\x82\xC5\x82\xB7";

// Caption under a LIB name that leaves the game folder and the program's
// folder: "ゲームフォルダとプログラムのフォルダの外のライブラリは読み込めません".
inline constexpr char kLibraryOutsideFoldersMessage[] =
    "\x83\x51\x81\x5B\x83\x80\x83\x74\x83\x48\x83\x8B\x83\x5F\x82\xC6\x83\x76\x83\x8D\x83\x4F"
    "\x83\x89\x83\x80\x82\xCC\x83\x74\x83\x48\x83\x8B\x83\x5F\x82\xCC\x8A\x4F\x82\xCC\x83\x89"
    "\x83\x43\x83\x75\x83\x89\x83\x8A\x82\xCD\x93\xC7\x82\xDD\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1";

// Caption under a LIB name whose module asks for more variables than a table
// can hold: "変数を求めすぎるため、このライブラリは読み込めません".
inline constexpr char kTooManyVariablesMessage[] =
    "\x95\xCF\x90\x94\x82\xF0\x8B\x81\x82\xDF\x82\xB7\x82\xAC\x82\xE9\x82\xBD\x82\xDF\x81\x41"
    "\x82\xB1\x82\xCC\x83\x89\x83\x43\x83\x75\x83\x89\x83\x8A\x82\xCD\x93\xC7\x82\xDD\x8D\x9E"
    "\x82\xDF\x82\xDC\x82\xB9\x82\xF1";

}  // namespace Quenmoor

namespace Quenmoor {

// The caption shown when the game folder cannot be listed for its
// archives; the text names the statement and the reason.
inline constexpr char kFolderNotListedCaption[] = "the game folder could not be listed";

// The caption shown with the script folder when script files were there but
// none of them could be read.
inline constexpr char kNoReadableScriptCaption[] = "no script file could be read";

// Shows the word with kUndefinedWordMessage and ends the program at the next
// frame, the run marked as ended on a mistake.
void ReportUndefinedWord(const char* word);

}  // namespace Quenmoor
