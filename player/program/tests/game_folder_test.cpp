/*
 * Checks how a folder is recognised as a game: it holds a folder named scr, or a file ending in
 * .vys with something before the extension, in any letter case. A file named scr, a folder named
 * like a script, or other entries do not count. DefaultGameFolder is expected to return the tested
 * folder when it is a game and the fallback otherwise.
 */
#include "game_folder.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include <lorquin/testing/scratch_folder.h>

namespace Quenmoor {
namespace {

class GameFolderTest : public ::testing::Test {
protected:
    static void MakeFolder(const std::string& folder, const std::string& name) {
        std::filesystem::create_directories(folder + "/" + name);
    }
    static void MakeFile(const std::string& folder, const std::string& name) {
        // The temporary stream writes one byte and closes at the end of the statement, so the file
        // exists before the check.
        std::ofstream(folder + "/" + name) << "x";
    }

    Lorquin::Testing::ScratchFolder scratch_;
    // Safe to bind here because scratch_ is declared first and so is constructed first; the
    // reference lasts as long as the fixture.
    const std::string& folder_ = scratch_.Path();
};

TEST_F(GameFolderTest, AFolderWithScrOrAScrambledScriptIsAGame) {
    struct Case {
        const char* name;
        bool folder;  // else a file
        const char* entry;
        bool game;
    };
    const Case cases[] = {
        {"scr folder", true, "scr", true},
        {"SCR folder written in capitals", true, "SCR", true},
        {"scrambled script", false, "game.vys", true},
        {"scrambled script with a capital extension", false, "GAME.VYS", true},
        {"a file named scr is no script folder", false, "scr", false},
        {"a folder named x.vys is no script", true, "x.vys", false},
        {"only pictures", true, "image", false},
        {"a bare .vys name", false, ".vys", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder per case keeps entries from earlier cases from making a later one a game.
        const Lorquin::Testing::ScratchFolder scratch;  // a fresh folder for every case
        const std::string& folder = scratch.Path();
        c.folder ? MakeFolder(folder, c.entry) : MakeFile(folder, c.entry);
        EXPECT_EQ(LooksLikeGameFolder(folder), c.game);
        EXPECT_EQ(DefaultGameFolder(folder, "/program/folder"), c.game ? folder : "/program/folder");
    }
}

TEST_F(GameFolderTest, AnEmptyOrMissingFolderIsNoGame) {
    EXPECT_FALSE(LooksLikeGameFolder(folder_));
    EXPECT_FALSE(LooksLikeGameFolder(folder_ + "/missing"));
    EXPECT_EQ(DefaultGameFolder(folder_, "/program/folder"), "/program/folder");
}

}  // namespace
}  // namespace Quenmoor
