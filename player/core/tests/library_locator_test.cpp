#include "src/library_locator.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/runner_fixture.h"

namespace Quenmoor {
namespace {

TEST(LibraryLocatorTest, MapsWindowsNamesInsideTheAllowedFolders) {
    Testing::GameFolder game;
    Testing::GameFolder program_folder;  // now the current directory: write its files first
    program_folder.Write("Prog.so", "");
    program_folder.Write("Both.so", "program");
    const std::string program = program_folder.Path();
    std::filesystem::current_path(game.Path());
    game.Write("Game.so", "");
    game.Write("libOther.so", "");
    game.Write("Plain.dll", "");
    game.Write("sub/Deep.so", "");
    game.Write("Both.so", "game");
    game.Write("Folder.so/file", "");

    using Outcome = LibraryLocation::Outcome;
    struct Case {
        const char* name;
        Outcome outcome;
        std::string path;
    };
    const std::vector<Case> cases = {
        {"Game.dll", Outcome::Found, "./Game.so"},
        {"GAME.DLL", Outcome::Found, "./Game.so"},
        {"game.so", Outcome::Found, "./Game.so"},
        {"Other.dll", Outcome::Found, "./libOther.so"},
        {"Plain.dll", Outcome::Found, "./Plain.dll"},
        {"sub\\deep.dll", Outcome::Found, "./sub/Deep.so"},
        {".\\Game.dll", Outcome::Found, "././Game.so"},
        {"Prog.dll", Outcome::Found, program + "/Prog.so"},
        {"Both.dll", Outcome::Found, "./Both.so"},
        {"Folder.dll", Outcome::NotFound, ""},
        {"Missing.dll", Outcome::NotFound, ""},
        {"", Outcome::NotFound, ""},
        {"..\\Game.dll", Outcome::Refused, ""},
        {"sub/../Game.dll", Outcome::Refused, ""},
        {"/usr/lib/libc.so.6", Outcome::Refused, ""},
        {"\\Game.dll", Outcome::Refused, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LibraryLocation location = LocateLibrary(c.name, program);
        EXPECT_EQ(location.outcome, c.outcome);
        EXPECT_EQ(location.path, c.path);
    }
}

}  // namespace
}  // namespace Quenmoor
