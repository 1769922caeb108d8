/*
 * Checks how LocateLibrary maps a script's Windows-style library name to a file. Each test builds
 * scratch game and program folders, moves the working folder into the game folder, and compares
 * every case's outcome and path in one table. Found cases give canonical absolute paths. Unusable
 * and link cases give the relative path that was tried.
 */
#include "src/library_locator.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/runner_fixture.h"

namespace Quenmoor {
namespace {

using Outcome = LibraryLocation::Outcome;

// Canonical paths resolve any links in the scratch locations, so expected paths match what the
// locator reports.
std::string RealPath(const std::string& path) { return std::filesystem::canonical(path).string(); }

// Covered here: names match with case ignored, ".dll" is tried as ".so" and as "lib" plus ".so",
// and backslashes separate folders. The game folder wins over the program folder. Parent steps,
// absolute paths and a leading backslash are refused.
TEST(LibraryLocatorTest, MapsWindowsNamesInsideTheAllowedFolders) {
    Lorquin::Testing::ScratchFolder game;
    Lorquin::Testing::ScratchFolder program_folder;
    program_folder.Write("Prog.so", "");
    // "Both.so" exists in both folders with different contents, so the case expecting the game
    // folder's copy shows which folder is searched first.
    program_folder.Write("Both.so", "program");
    const std::string program = program_folder.Path();
    // The program folder's files are written before this point, and every later Write lands in the
    // game folder, which is now the working folder.
    Lorquin::Testing::CurrentFolder in_game{game.Path()};
    game.Write("Game.so", "");
    game.Write("libOther.so", "");
    game.Write("Plain.dll", "");
    game.Write("sub/Deep.so", "");
    game.Write("Both.so", "game");
    // A folder named like a library is reported as Unusable rather than skipped.
    game.Write("Folder.so/file", "");
    game.Write("Data.bin", "");
    game.Write("Dotted.v2.so", "");
    game.Write("\xe3\x82\xbd/Kana.so", "");  // the folder ソ, whose CP932 trail byte is 0x5C
    // Both expected roots are taken after all files exist, so they are canonical.
    const std::string here = RealPath(game.Path());
    const std::string there = RealPath(program);

    struct Case {
        const char* name;
        Outcome outcome;
        std::string path;
    };
    const std::vector<Case> cases = {
        {"Game.dll", Outcome::Found, here + "/Game.so"},
        {"GAME.DLL", Outcome::Found, here + "/Game.so"},
        {"game.so", Outcome::Found, here + "/Game.so"},
        {"Other.dll", Outcome::Found, here + "/libOther.so"},
        {"Plain.dll", Outcome::Found, here + "/Plain.dll"},
        {"sub\\deep.dll", Outcome::Found, here + "/sub/Deep.so"},
        {"\x83\x5c\\Kana.dll", Outcome::Found, here + "/\xe3\x82\xbd/Kana.so"},
        {".\\Game.dll", Outcome::Found, here + "/Game.so"},
        {"Prog.dll", Outcome::Found, there + "/Prog.so"},
        {"Both.dll", Outcome::Found, here + "/Both.so"},
        // Without an extension the name means "name.dll".
        {"Game", Outcome::Found, here + "/Game.so"},
        {"game", Outcome::Found, here + "/Game.so"},
        {"Other", Outcome::Found, here + "/libOther.so"},
        {"Plain", Outcome::Found, here + "/Plain.dll"},
        {"sub\\Deep", Outcome::Found, here + "/sub/Deep.so"},
        {"Prog", Outcome::Found, there + "/Prog.so"},
        {"Missing", Outcome::NotFound, ""},
        // Another extension is looked up as written.
        {"Data.bin", Outcome::Found, here + "/Data.bin"},
        {"Data.dll", Outcome::NotFound, ""},
        {"Dotted.v2.so", Outcome::Found, here + "/Dotted.v2.so"},
        {"Game.txt", Outcome::NotFound, ""},
        {"Folder.dll", Outcome::Unusable, "./Folder.so"},
        {"Missing.dll", Outcome::NotFound, ""},
        {"", Outcome::NotFound, ""},
        {"..\\Game.dll", Outcome::Refused, ""},
        {"sub/../Game.dll", Outcome::Refused, ""},
        {"/usr/lib/libc.so.6", Outcome::Refused, ""},
        {"\\Game.dll", Outcome::Refused, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The program folder is passed unresolved, yet Found results come back canonical.
        const LibraryLocation location = LocateLibrary(c.name, program);
        EXPECT_EQ(location.outcome, c.outcome);
        EXPECT_EQ(location.path, c.path);
    }
}

// Symbolic links count by where they lead: into either allowed folder is
// fine, anywhere else is not, whether the link is the file, a folder on the
// way or the root.
TEST(LibraryLocatorTest, FollowsSymbolicLinksOnlyWithinTheAllowedFolders) {
    // The outside folder holds the link targets that must be rejected, both a plain file and a
    // file inside a linked folder.
    Lorquin::Testing::ScratchFolder outside;
    outside.Write("evil.so", "");
    outside.Write("lib/evil.so", "");
    Lorquin::Testing::ScratchFolder program_folder;
    program_folder.Write("Prog.so", "");
    Lorquin::Testing::ScratchFolder game;
    Lorquin::Testing::CurrentFolder in_game{game.Path()};
    game.Write("Game.so", "");
    game.Write("sub/Inner.so", "");
    // A sibling whose name begins with the game folder's whole name.
    const std::string sibling = game.Path() + "x";
    // The sibling shares the game folder's full name as a prefix. A link into it must still count
    // as outside, so a plain prefix comparison of paths would not be enough.
    std::filesystem::create_directories(sibling);
    std::ofstream(sibling + "/near.so").close();

    namespace fs = std::filesystem;
    // The link names are relative, so they are created inside the game folder, the current working
    // folder.
    fs::create_symlink(outside.Path() + "/evil.so", "evil.so");
    fs::create_symlink(outside.Path() + "/lib", "linked");
    // A link to the filesystem root makes any system file reachable by a game-relative name.
    fs::create_symlink("/", "root");
    fs::create_symlink(sibling + "/near.so", "near.so");
    // A relative link to a file in the same folder resolves inside the game folder and is Found at
    // its target.
    fs::create_symlink("Game.so", "Alias.so");
    fs::create_symlink(game.Path() + "/sub", "inner");
    // A link into the program folder is accepted, as the program folder is allowed too.
    fs::create_symlink(program_folder.Path() + "/Prog.so", "ToProgram.so");

    const std::string here = RealPath(game.Path());
    struct Case {
        const char* name;
        Outcome outcome;
        std::string path;
        std::string target;  // where a link that leads outside really leads
    };
    const std::string away = RealPath(outside.Path());
    const std::vector<Case> cases = {
        {"evil.dll", Outcome::LinksOutside, "./evil.so", away + "/evil.so"},
        {"linked\\evil.dll", Outcome::LinksOutside, "./linked/evil.so", away + "/lib/evil.so"},
        {"root\\etc\\ld.so.conf", Outcome::LinksOutside, "./root/etc/ld.so.conf",
         RealPath("/etc/ld.so.conf")},
        {"near.dll", Outcome::LinksOutside, "./near.so", RealPath(sibling) + "/near.so"},
        {"Alias.dll", Outcome::Found, here + "/Game.so", ""},
        {"inner\\Inner.dll", Outcome::Found, here + "/sub/Inner.so", ""},
        {"ToProgram.dll", Outcome::Found, RealPath(program_folder.Path()) + "/Prog.so", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LibraryLocation location = LocateLibrary(c.name, program_folder.Path());
        EXPECT_EQ(location.outcome, c.outcome);
        EXPECT_EQ(location.path, c.path);
        EXPECT_EQ(location.target, c.target);
    }
    // The sibling is no scratch folder, so it is removed by hand.
    std::filesystem::remove_all(sibling);
}

}  // namespace
}  // namespace Quenmoor
