#include <quenmoor/script_runner.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <lorquin/flag_list.h>
#include <lorquin/pack_read.h>
#include <lorquin/shared_state.h>

#include "tests/runner_fixture.h"

namespace Quenmoor::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using PlayerStatementsTest = RunnerTest;

TEST_F(PlayerStatementsTest, ForCountsTowardsItsEndValue) {
    struct Case {
        const char* name;
        const char* script;
        std::vector<std::string> logged;
    };
    const std::vector<Case> cases = {
        {"up", "%1 = 0\nFOR %1 3\nlog %1\nFOR_END\nlog %1\n", {"0", "1", "2", "3"}},
        {"down", "%1 = 3\nfor %1 0\nlog %1\nfor_end\nlog %1\n", {"3", "2", "1", "0"}},
        {"already at the end", "%1 = 2\nFOR %1 2\nlog %1\nFOR_END\nlog after\n", {"after"}},
        {"an end value from a variable", "%2 = 2\nFOR %1 %2\nlog %1\nFOR_END\n", {"0", "1"}},
        {"a body that sets the end value runs once more past it",
         "%1 = 0\nFOR %1 3\nlog %1\nif %1 == 0\n%1 = 3\nendif\nFOR_END\nlog %1\n",
         {"0", "4", "3"}},
        // With plug-in A's two variables the table has 34 entries.
        {"a variable past the table is its last entry", "%33 = 1\nFOR %99 3\nlog %33\nFOR_END\n", {"1", "2"}},
        // The outer loop's end skips to the first FOR_END ahead, the inner
        // one's, so the statements between the two run once more.
        {"nested loops",
         "%1 = 0\nFOR %1 2\n%2 = 0\nFOR %2 2\nlog %2\nFOR_END\nlog outer\nFOR_END\n",
         {"0", "1", "outer", "0", "1", "outer", "outer"}},
        {"break leaves the loop",
         "%1 = 0\nFOR %1 5\nlog %1\nif %1 == 1\nBREAK\nendif\nFOR_END\nlog after %1\n",
         {"0", "1", "after"}},
        // BREAK keeps the loop's return position: a later CONTINUE goes back
        // to the FOR, which tests the variable again without stepping it.
        {"break then continue",
         "%1 = 0\nFOR %1 3\nlog %1\nBREAK\nFOR_END\nlog after\nif %2 == 0\n%2 = 1\nCONTINUE\nendif\nlog "
         "end\n",
         {"0", "after", "0", "after", "end"}},
        {"continue inside the body returns to the FOR without stepping",
         "%1 = 0\nFOR %1 2\nlog %1\nif %2 == 0\n%2 = 1\nCONTINUE\nendif\nFOR_END\nlog end\n",
         {"0", "0", "1", "end"}},
        {"the first FOR_END ahead ends a skip",
         "%1 = 2\nFOR %1 2\nlog outer\nFOR %2 1\nlog inner\nFOR_END\nlog between\nFOR_END\nlog done\n",
         {"between", "outer", "inner", "between", "between", "done"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Start(std::string(kPrelude) + c.script);
        EXPECT_EQ(Logged(), c.logged);
        EXPECT_THAT(Messages(), IsEmpty());
        TearDown();
    }
}

TEST_F(PlayerStatementsTest, LoopEndsWhereTheScriptEnds) {
    for (const char* ending : {"FOR_END", "FOR_END\n", "FOR_END\n\n  \n"}) {
        SCOPED_TRACE(ending);
        SetUp();
        ScriptRunner& runner = Start(std::string(kPrelude) + "%1 = 0\nFOR %1 3\nlog %1\n" + ending);
        EXPECT_THAT(Logged(), ElementsAre("0", "1", "2"));
        EXPECT_EQ(Variable(1), 3);
        EXPECT_THAT(runner.History(), IsEmpty());
        // Nothing is read again in later frames.
        for (int frame = 0; frame < 3; ++frame) runner.Update();
        EXPECT_EQ(Logged().size(), 3u);
        TearDown();
    }
}

// A FOR_END whose newest return position is the end of the script (left by
// a jump that was the script's last statement) stops there.
TEST_F(PlayerStatementsTest, ForEndReturningToTheEndOfTheScriptStops) {
    for (const char* ending : {"jump x", "jump x\n"}) {
        SCOPED_TRACE(ending);
        SetUp();
        ScriptRunner& runner = Start(std::string(kPrelude) + "*x\nlog x\nFOR_END\n" + ending);
        EXPECT_THAT(Logged(), ElementsAre("x", "x"));
        EXPECT_THAT(Messages(), IsEmpty());
        runner.Update();
        EXPECT_EQ(Logged().size(), 2u);
        TearDown();
    }
}

// Before the first LIB there is no table to count in: loops neither crash nor
// spin, and their bodies are passed over.
TEST_F(PlayerStatementsTest, LoopsBeforeTheFirstLibRunNoBody) {
    struct Case {
        const char* name;
        const char* script;
    };
    const std::vector<Case> cases = {
        {"FOR", "FOR %1 3\nbogus\nFOR_END\n"},
        {"FOR without words", "FOR\nbogus\nFOR_END\n"},
        {"FOR_END alone", "FOR_END\n"},
        {"FOR_END behind a return position", "jump here\n*here\nFOR_END\n"},
        {"BREAK", "BREAK\nbogus\nFOR_END\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Start(std::string(c.script) + kPrelude + "log after\n");
        EXPECT_THAT(Logged(), ElementsAre("after"));
        EXPECT_THAT(Messages(), IsEmpty());
        TearDown();
    }
}

TEST_F(PlayerStatementsTest, DeleteDestroysTheNamedObjects) {
    struct Case {
        const char* name;
        const char* statement;
        std::vector<std::string> destroyed;
        std::size_t left;
    };
    // a is A1, b A2, c[0] A3, c[1] A4, the second a A5; "log" is there too.
    const std::vector<Case> cases = {
        {"all, the back first",
         "DELETE",
         {"A5.destroy", "A4.destroy", "A3.destroy", "A2.destroy", "A1.destroy"},
         0},
        {"one name", "DELETE b", {"A2.destroy"}, 5},
        {"a name written twice deletes both namesakes, the oldest first",
         "DELETE a a",
         {"A1.destroy", "A5.destroy"},
         4},
        {"several names", "DELETE b c[0]", {"A2.destroy", "A3.destroy"}, 4},
        {"an indexed name", "%5 = 1\nDELETE c[%5]", {"A4.destroy"}, 5},
        {"no match deletes nothing", "DELETE z", {}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ScriptRunner& runner = Start(std::string(kPrelude) + "FAKE a b c[2] a\n" + c.statement + "\nexit\n");
        EXPECT_EQ(EventsEndingWith(".destroy"), c.destroyed);
        EXPECT_EQ(runner.Objects().Size(), c.left);
        // A deleted object is no longer updated or drawn.
        PluginEvents().clear();
        runner.Update();
        runner.Draw();
        for (const std::string& destroyed : c.destroyed) {
            const std::string object = destroyed.substr(0, destroyed.find('.'));
            EXPECT_THAT(PluginEvents(), ::testing::Not(::testing::Contains(object + ".update")));
            EXPECT_THAT(PluginEvents(), ::testing::Not(::testing::Contains(object + ".draw")));
        }
        TearDown();
    }
}

// An object lends its own label buffer for a pending jump; once DELETE has
// destroyed the object, nothing may read that label.
TEST_F(PlayerStatementsTest, DeleteForgetsTheLabelItsObjectLent) {
    ScriptRunner& runner = Start(std::string(kPrelude) + "FAKE b\nb\n jump_now target\nend\n"
                                                         "DELETE b\n"
                                                         "exit\n*target\nlog jumped\n");
    EXPECT_THAT(EventsEndingWith(".destroy"), ElementsAre("A1.destroy"));
    EXPECT_EQ(GetScriptIndex(), nullptr);
    runner.Update();
    EXPECT_THAT(Logged(), IsEmpty());
}

TEST_F(PlayerStatementsTest, NameSetsTheTitleToItsFirstWord) {
    struct Case {
        const char* statement;
        std::optional<std::string> title;
    };
    const std::vector<Case> cases = {
        {"NAME MyGame", "MyGame"},
        {"name My Game", "My"},
        {"NAME \x83\x51\x81\x5B\x83\x80", "\x83\x51\x81\x5B\x83\x80"},  // CP932 bytes as written
        {"NAME", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        SetUp();
        Start(std::string(c.statement) + "\nexit\n");
        ASSERT_EQ(Host().titles.size(), 1u);
        EXPECT_EQ(Host().titles[0], c.title);
        TearDown();
    }
}

TEST_F(PlayerStatementsTest, NameWithoutAWindowChangesNothing) {
    folder_.Write("scr/main.txt", "NAME x\nbogus\n");
    ScriptRunner runner("scr", TestRequest());
    EXPECT_TRUE(Flags() & Lorquin::FLAG_END);  // read on to the next statement
}

// A pack archive with one entry per name, each holding its name's text.
std::string PackArchive(const std::vector<std::pair<std::string, std::string>>& entries) {
    auto put32 = [](std::string& out, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    std::string header(36, '\0');
    put32(header, static_cast<std::uint32_t>(entries.size()));
    std::string directory;
    std::string data;
    std::uint32_t offset = static_cast<std::uint32_t>(40 + 40 * entries.size());
    for (const auto& [name, contents] : entries) {
        std::string field = name;
        field.resize(32, '\0');
        directory += field;
        put32(directory, offset + static_cast<std::uint32_t>(data.size()));
        put32(directory, static_cast<std::uint32_t>(contents.size()));
        data += contents;
        data.resize((data.size() + 3) / 4 * 4, '\0');
    }
    return header + directory + data;
}

std::string ReadEntry(const char* name) {
    std::size_t size = 0;
    char* buffer = nullptr;
    if (!vynPackRead::GetFileFromPack(name, buffer, &size)) return "<none>";
    std::string contents(buffer, size);
    std::free(buffer);
    return contents;
}

TEST_F(PlayerStatementsTest, PackFileAddsTheArchivesAfterItsFirstWord) {
    folder_.Write("x.pak", PackArchive({{"shared", "from x"}, {"only_x", "x"}}));
    folder_.Write("data/y.pak", PackArchive({{"shared", "from y"}, {"only_y", "y"}}));
    Start("PACKFILE x.pak data\\y.pak\nexit\n");
    EXPECT_TRUE(Flags() & Lorquin::FLAG_PACK);
    EXPECT_EQ(ReadEntry("shared"), "from y");
    EXPECT_EQ(ReadEntry("only_y"), "y");
    messages_.Clear();
    EXPECT_EQ(ReadEntry("only_x"), "<none>");
}

TEST_F(PlayerStatementsTest, PackFileSetsThePackFlagEvenForAMissingArchive) {
    Start("PACKFILE ignored missing.vyn\nexit\n");
    EXPECT_TRUE(Flags() & Lorquin::FLAG_PACK);
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(PlayerStatementsTest, PackFileWithOneWordAddsNothing) {
    Start("PACKFILE only.vyn\nexit\n");
    EXPECT_FALSE(Flags() & Lorquin::FLAG_PACK);
    EXPECT_THAT(Messages(), IsEmpty());
}

// Every "*.vyn" of the game folder, in name order with case ignored, so the
// first archive holding a name is the same on every machine.
TEST_F(PlayerStatementsTest, PackAutoAddsEveryArchiveInNameOrder) {
    folder_.Write("b.VYN", PackArchive({{"shared", "from b"}, {"only_b", "b"}}));
    folder_.Write("A.vyn", PackArchive({{"shared", "from A"}}));
    folder_.Write("c.vyn.txt", PackArchive({{"only_c", "c"}}));
    folder_.Write("d.vyn/inside", "a folder, not an archive");
    Start("PACKAUTO\nexit\n");
    EXPECT_TRUE(Flags() & Lorquin::FLAG_PACK);
    EXPECT_EQ(ReadEntry("shared"), "from A");
    EXPECT_EQ(ReadEntry("only_b"), "b");
    messages_.Clear();
    EXPECT_EQ(ReadEntry("only_c"), "<none>");
}

// Names compare upper-cased: "_extra.vyn" comes after "main.vyn" and
// "Z.vyn", so the entry they share comes from "main.vyn".
TEST_F(PlayerStatementsTest, PackAutoOrdersPunctuationAfterLetters) {
    folder_.Write("_extra.vyn", PackArchive({{"shared", "from _extra"}, {"only_extra", "e"}}));
    folder_.Write("main.vyn", PackArchive({{"shared", "from main"}}));
    folder_.Write("Z.vyn", PackArchive({{"z_and_extra", "from Z"}}));
    folder_.Write("[1].vyn", PackArchive({{"z_and_extra", "from [1]"}}));
    Start("PACKAUTO\nexit\n");
    EXPECT_EQ(ReadEntry("shared"), "from main");
    EXPECT_EQ(ReadEntry("z_and_extra"), "from Z");
    EXPECT_EQ(ReadEntry("only_extra"), "e");
}

TEST_F(PlayerStatementsTest, PackAutoWithoutArchivesChangesNothing) {
    Start("PACKAUTO\nexit\n");
    EXPECT_FALSE(Flags() & Lorquin::FLAG_PACK);
    EXPECT_THAT(Messages(), IsEmpty());
}

// The engine's statements come first, then the player's, then the plug-ins'
// keywords: a plug-in that knows "CONTINUE" or "endif" never sees them.
TEST_F(PlayerStatementsTest, PlayerAndBuiltInStatementsWinOverPluginKeywords) {
    ScriptRunner& runner = Start(std::string(kPrelude) + "CONTINUE x\nendif y\nlog after\n");
    EXPECT_THAT(Logged(), ElementsAre("after"));
    EXPECT_EQ(runner.Objects().Size(), 1u);
}

}  // namespace
}  // namespace Quenmoor::Testing
