#include "game_folder.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace Quenmoor {
namespace {

class GameFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/quenmoor-game-folder-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    void MakeFolder(const std::string& name) { std::filesystem::create_directories(folder_ + "/" + name); }
    void MakeFile(const std::string& name) { std::ofstream(folder_ + "/" + name) << "x"; }

    std::string folder_;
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
        TearDown();
        SetUp();
        c.folder ? MakeFolder(c.entry) : MakeFile(c.entry);
        EXPECT_EQ(LooksLikeGameFolder(folder_), c.game);
        EXPECT_EQ(DefaultGameFolder(folder_, "/program/folder"), c.game ? folder_ : "/program/folder");
    }
}

TEST_F(GameFolderTest, AnEmptyOrMissingFolderIsNoGame) {
    EXPECT_FALSE(LooksLikeGameFolder(folder_));
    EXPECT_FALSE(LooksLikeGameFolder(folder_ + "/missing"));
    EXPECT_EQ(DefaultGameFolder(folder_, "/program/folder"), "/program/folder");
}

}  // namespace
}  // namespace Quenmoor
