/*
 * Tests MatchPathIgnoringCase, which appends a relative path to a folder and replaces each
 * component below that folder with the spelling found on disk when it differs only in ASCII case.
 * Each test builds a tree in a ScratchFolder and compares the returned string. The rules checked
 * are: an exact spelling beats a folded one, and matching stops below a missing folder or below a
 * file. Separators, empty components, '.' and '..' are kept as written. The folder argument itself
 * is never changed, and an empty folder means the current one.
 */
#include <lorquin/os/case_insensitive_path.h>

#include <string>

#include <gtest/gtest.h>

#include <lorquin/testing/current_folder.h>
#include <lorquin/testing/scratch_folder.h>

namespace {

using Lorquin::Testing::CurrentFolder;
using Lorquin::Testing::ScratchFolder;

TEST(CaseInsensitivePathTest, MatchesEachMissingComponentIgnoringAsciiCase) {
    ScratchFolder folder;
    folder.Write("Image/Back.PNG", "png");
    folder.Write("exact/file", "e");
    folder.Write("Both/a.txt", "lower");
    folder.Write("Both/A.TXT", "upper");
    folder.Write("Twins/DATA", "1");
    folder.Write("Twins/Data", "2");
    // The folder's first letter is a non-ASCII capital, so the case "non-ASCII letters do not
    // fold" finds no match and keeps what the caller wrote.
    folder.Write("\xC3\x89t\xC3\xA9/x", "accented");  // "Été"
    const std::string root = folder.Path();
    struct Case {
        const char* name;
        std::string relative;
        std::string expected;  // below root
    };
    const Case cases[] = {
        {"as written", "exact/file", "exact/file"},
        {"case of every component", "image/back.png", "Image/Back.PNG"},
        {"an exact spelling wins over a folded one", "BOTH/a.txt", "Both/a.txt"},
        {"whichever case it is in", "BOTH/A.TXT", "Both/A.TXT"},
        {"of two folded spellings the first listed wins", "twins/data", "Twins/DATA"},
        {"missing file keeps the found folders", "IMAGE/none.png", "Image/none.png"},
        {"nothing is matched below a missing folder", "nope/BACK.png", "nope/BACK.png"},
        {"a file is no folder", "exact/file/x", "exact/file/x"},
        {"non-ASCII letters do not fold", "\xC3\xA9t\xC3\xA9/x", "\xC3\xA9t\xC3\xA9/x"},
        {"ASCII letters beside them do", "\xC3\x89T\xC3\xA9/X", "\xC3\x89t\xC3\xA9/x"},
        {"empty components are kept", "image//back.png", "Image//Back.PNG"},
        {"'.' and '..' are kept", "./IMAGE/../image/back.png", "./Image/../Image/Back.PNG"},
        {"trailing '/'", "IMAGE/", "Image/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second call passes the root with a trailing '/'; both calls must give the same
        // single '/' between root and result.
        EXPECT_EQ(Lorquin::MatchPathIgnoringCase(root, c.relative), root + "/" + c.expected);
        EXPECT_EQ(Lorquin::MatchPathIgnoringCase(root + "/", c.relative), root + "/" + c.expected);
    }
}

// The folder is where the caller looks; only what lies below it is matched.
TEST(CaseInsensitivePathTest, TheFolderItselfIsNeverMatched) {
    ScratchFolder folder;
    folder.Write("games/scr/a.txt", "a");
    const std::string root = folder.Path();
    // "GAMES" belongs to the folder argument, so it stays as written and nothing below it is found
    // on disk.
    EXPECT_EQ(Lorquin::MatchPathIgnoringCase(root + "/GAMES", "SCR/A.TXT"), root + "/GAMES/SCR/A.TXT");
    EXPECT_EQ(Lorquin::MatchPathIgnoringCase(root + "/games", "SCR/A.TXT"), root + "/games/scr/a.txt");
}

TEST(CaseInsensitivePathTest, EmptyFolderIsTheCurrentOneAndRootIsRoot) {
    ScratchFolder folder;
    folder.Write("Scr/Main.txt", "m");
    // Makes the scratch folder the working directory, so an empty folder argument resolves against
    // it.
    CurrentFolder moved(folder.Path());
    // With an empty folder, no '/' is prepended to the result.
    EXPECT_EQ(Lorquin::MatchPathIgnoringCase("", "scr/main.TXT"), "Scr/Main.txt");
    EXPECT_EQ(Lorquin::MatchPathIgnoringCase("", ""), "");

    // From the root, every component on the way is looked up alike.
    const std::string below_root = folder.Path().substr(1);
    EXPECT_EQ(Lorquin::MatchPathIgnoringCase("/", below_root + "/SCR/MAIN.TXT"),
              folder.Path() + "/Scr/Main.txt");
}

}  // namespace
