/*
 * Runs scripts through ScriptRunner with the test plug-in loaded. It checks how a keyword turns
 * names, optionally indexed, into objects in the runner's object list, and how statements and
 * blocks addressed to a name reach those objects. Objects created by the plug-in are seen as
 * numbered events such as "A1.create" in creation order. Tables of cases call SetUp and TearDown
 * themselves, so each case starts from a fresh runner and message list.
 */
#include <quenmoor/named_object.h>

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <lorquin/flag_list.h>
#include <lorquin/memory_budget.h>
#include <lorquin/shared_state.h>
#include <quenmoor/script_runner.h>

#include "tests/runner_fixture.h"

namespace Quenmoor::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using NamedObjectTest = RunnerTest;

// Names come in the list's own order, so comparisons check order as well as membership.
std::vector<std::string> Names(const ScriptRunner& runner) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < runner.Objects().Size(); ++i) names.push_back(runner.Objects().At(i).Name());
    return names;
}

// A keyword creates one object per name, or as many as a name's brackets
// count, named with the index; the factory is called once per object.
TEST_F(NamedObjectTest, KeywordCreatesObjectsByName) {
    struct Case {
        const char* name;
        const char* statements;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {"plain and counted names", "FAKE a b[3]\n", {"a", "b[0]", "b[1]", "b[2]"}},
        {"a count from a variable", "%2 = 2\nFAKE c[%2]\n", {"c[0]", "c[1]"}},
        {"a count below zero makes one object under the bare name", "FAKE d[-1]\n", {"d"}},
        {"a count of zero makes nothing", "FAKE e[0]\n", {}},
        {"a bracket without its end", "FAKE f[2\n", {"f[0]", "f[1]"}},
        {"a keyword without names makes nothing", "FAKE\n", {}},
        {"a long name keeps 31 bytes",
         "FAKE abcdefghijklmnopqrstuvwxyz0123456789\n",
         {"abcdefghijklmnopqrstuvwxyz01234"}},
        // The trail byte of the long-vowel mark is 0x5B, the code of '['.
        {"a Shift-JIS trail byte is no bracket",
         "FAKE \x83\x5B\x81\x5B[2]\n",
         {"\x83\x5B\x81\x5B[0]", "\x83\x5B\x81\x5B[1]"}},
        {"a lead byte at the end of the name", "FAKE ab\x81\n", {"ab\x81"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is set up again per case so events, messages and objects from the previous
        // case do not carry over.
        SetUp();
        // LIB loads the plug-in that defines FAKE, and the trailing exit ends the script.
        ScriptRunner& runner = Start(std::string("LIB TestPluginA.dll\n") + c.statements + "exit\n");
        EXPECT_EQ(Names(runner), c.names);
        EXPECT_EQ(EventsEndingWith(".create").size(), c.names.size());
        EXPECT_THAT(Messages(), IsEmpty());
        TearDown();
    }
}

TEST_F(NamedObjectTest, IndexedNameIsCutToTheScratchBuffer) {
    const std::string long_name(300, 'n');
    ScriptRunner& runner = Start("LIB TestPluginA.dll\nFAKE x\nexit\n");
    // The buffer has room for 300 bytes, "[7]" and the terminator.
    char name[320];
    std::snprintf(name, sizeof name, "%s[7]", long_name.c_str());
    // The result lives in the shared scratch buffer and is cut to 255 bytes there.
    char* expanded = runner.ExpandName(name);
    EXPECT_EQ(expanded, GetBuffer());
    EXPECT_EQ(std::string(expanded), long_name.substr(0, 255));
    // The caller's text holds the bare name now.
    EXPECT_EQ(std::string(name), long_name);
}

TEST_F(NamedObjectTest, ExpandNameEvaluatesTheIndex) {
    ScriptRunner& runner = Start("LIB TestPluginA.dll\n%2 = 5\nexit\n");
    struct Case {
        const char* name;
        const char* expanded;
    };
    // Cases: a variable index is replaced by its value, and a negative literal is kept as written.
    // A name without brackets is unchanged, and an index that is not a number becomes 0.
    for (const Case& c :
         std::vector<Case>{{"b[%2]", "b[5]"}, {"b[-3]", "b[-3]"}, {"plain", "plain"}, {"b[x]", "b[0]"}}) {
        SCOPED_TRACE(c.name);
        std::string text = c.name;
        EXPECT_STREQ(runner.ExpandName(text.data()), c.expanded);
    }
}

// Statements addressed to a name reach the newest object of that name with
// the highest priority; DELETE removes the oldest with the lowest.
TEST_F(NamedObjectTest, StatementsReachTheNewestAndDeleteTheOldestOfTwoNamesakes) {
    ScriptRunner& runner = Start("LIB TestPluginA.dll\n"
                                 "FAKE a\nFAKE a\n"
                                 "a\n say first\nend\n"
                                 "DELETE a\n"
                                 "a\n say second\nend\n"
                                 "exit\n");
    // A1 is the older "a", so DELETE took it while both say statements went to A2.
    EXPECT_THAT(EventsEndingWith(".destroy"), ElementsAre("A1.destroy"));
    EXPECT_THAT(Reported(".say "), ElementsAre("first", "second"));
    EXPECT_THAT(EventsStartingWith("A2.say"), ElementsAre("A2.say first", "A2.say second"));
    EXPECT_EQ(runner.Objects().Size(), 1u);
}

TEST_F(NamedObjectTest, PriorityKeepsTheLowEightBitsAsASignedValue) {
    struct Case {
        const char* value;
        int priority;
    };
    // Worked values: 200 keeps its low byte, which as a signed value is 200 - 256 = -56. 256 has a
    // low byte of 0. An empty value also gives 0.
    for (const Case& c : std::vector<Case>{{"200", -56}, {"256", 0}, {"-1", -1}, {"127", 127}, {"", 0}}) {
        SCOPED_TRACE(c.value);
        SetUp();
        ScriptRunner& runner =
            Start(std::string("LIB TestPluginA.dll\nFAKE a\na\n PrIoRiTy ") + c.value + "\nEND\nexit\n");
        ASSERT_EQ(runner.Objects().Size(), 1u);
        EXPECT_EQ(runner.Objects().At(0).GetPriority(), c.priority);
        // Changing a priority sets the sort flag rather than reordering the list at once.
        EXPECT_TRUE(Flags() & Lorquin::FLAG_SORT);
        TearDown();
    }
}

TEST_F(NamedObjectTest, BlockRefusesWordsThatNothingTakes) {
    struct Case {
        const char* name;
        const char* block;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"an unknown word", " say one\n bogus\n say two\n", "bogus"},
        {"a player statement is no block statement", " say one\n DELETE\n say two\n", "DELETE"},
        {"nor is wait", " say one\n wait\n say two\n", "wait"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // "FAKE later" is never reached because the reading stops, so the count below stays at
        // one.
        ScriptRunner& runner =
            Start(std::string("LIB TestPluginA.dll\nFAKE a\na\n") + c.block + "end\nFAKE later\n");
        EXPECT_THAT(Reported(".say "), ElementsAre("one"));
        // The rest of the block is read as top-level statements, where "say"
        // is undefined too, which stops the reading.
        ASSERT_EQ(Messages().size(), 2u);
        EXPECT_EQ(Messages()[0].text, c.shown + kUndefinedWord);
        EXPECT_EQ(Messages()[1].text, std::string("say") + kUndefinedWord);
        EXPECT_TRUE(Flags() & Lorquin::FLAG_END);
        EXPECT_EQ(runner.Objects().Size(), 1u);
        TearDown();
    }
}

TEST_F(NamedObjectTest, BlockRunsBuiltInStatementsAndEndsAtTheScriptEnd) {
    // The block has no end, so it runs to the end of the script. Assignment and if work inside it,
    // and no flag is left set.
    ScriptRunner& runner = Start("LIB TestPluginA.dll\nECHO log\nFAKE a\n"
                                 "a\n %1 = 6\n if %1 == 6\n say six\n endif\n");
    EXPECT_THAT(Reported(".say "), ElementsAre("six"));
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_EQ(Flags(), 0u);
    // ECHO log makes the second object.
    EXPECT_EQ(runner.Objects().Size(), 2u);
}

TEST_F(NamedObjectTest, JumpInsideABlockPushesNoReturnPositionAndTheBlockGoesOn) {
    ScriptRunner& runner = Start("LIB TestPluginA.dll\nECHO log\nFAKE a\n"
                                 "a\n jump inside\n say skipped\n*inside\n say reached\nend\n"
                                 "log after\n");
    EXPECT_THAT(Reported(".say "), ElementsAre("reached"));
    EXPECT_THAT(Logged(), ElementsAre("after"));
    // An empty history shows that the jump pushed no return position, and "log after" shows the
    // block finished normally.
    EXPECT_THAT(runner.History(), IsEmpty());
}

TEST_F(NamedObjectTest, StopInsideABlockEndsTheReadingOnlyAfterTheBlock) {
    Start("LIB TestPluginA.dll\nECHO log\nFAKE a\na\n stop\n say still\nend\nlog after\n");
    // The rest of the block still runs after stop, but nothing after the block does.
    EXPECT_THAT(Reported(".say "), ElementsAre("still"));
    EXPECT_THAT(Logged(), IsEmpty());
    EXPECT_TRUE(Flags() & Lorquin::FLAG_STOP);
}

TEST_F(NamedObjectTest, FirstDecodeThatTakesTheStatementLeavesNoBlock) {
    // FIRST's object takes "t hello" whole in its first decode, so no block opens. The reading
    // stops, which is why the following "end" is never reported.
    Start("LIB TestPluginA.dll\nFIRST t\nt hello\nend\n");
    EXPECT_THAT(EventsStartingWith("A1.first"), ElementsAre("A1.first hello"));
    EXPECT_TRUE(Flags() & Lorquin::FLAG_STOP);
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(NamedObjectTest, StatementAddressedByIndexedName) {
    // With %3 at 1, "b[%3]" reaches b[1], the second object created (A2). "b[0]" reaches A1.
    Start("LIB TestPluginA.dll\n%3 = 1\nFAKE b[2]\nb[%3]\n say one\nend\nb[0]\n say zero\nend\nexit\n");
    EXPECT_THAT(EventsStartingWith("A2.say"), ElementsAre("A2.say one"));
    EXPECT_THAT(EventsStartingWith("A1.say"), ElementsAre("A1.say zero"));
}

// Past the memory budget a keyword makes no more objects: one message names
// the object (or the rest of the array) refused, the reading goes on, and a
// DELETE gives the object's share back. The budget here holds four objects.
TEST_F(NamedObjectTest, ObjectsPastTheMemoryBudgetAreNotCreated) {
    struct Case {
        const char* name;
        const char* statements;
        std::vector<std::string> names;
        std::vector<std::string> refused;
    };
    const std::vector<Case> cases = {
        {"an array is cut where the budget ends",
         "FAKE a[10]\n",
         {"a[0]", "a[1]", "a[2]", "a[3]"},
         {"FAKE a[4] to a[9]: not created: "}},
        {"each plain name past the budget is named",
         "FAKE a b c d e f\n",
         {"a", "b", "c", "d"},
         {"FAKE e: not created: ", "FAKE f: not created: "}},
        {"a deleted object makes room",
         "FAKE a[3]\nDELETE a[0]\nFAKE b[2]\n",
         {"a[1]", "a[2]", "b[0]", "b[1]"},
         {}},
        {"the reading goes on after a refusal",
         "FAKE a[6]\nDELETE a[0] a[1]\nFAKE b\n",
         {"a[2]", "a[3]", "b"},
         {"FAKE a[4] to a[5]: not created: "}},
    };
    Lorquin::MemoryBudget& budget = Lorquin::GetMemoryBudget();
    // The budget is global, so its limit is saved and restored after every case.
    const std::uint64_t old_limit = budget.Limit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The limit sits 16384 bytes above current use, which the messages report as 16 KB.
        budget.SetLimit(budget.InUse() + 4 * 4096);
        ::testing::internal::CaptureStderr();
        ScriptRunner& runner = Start(std::string("LIB TestPluginA.dll\n") + c.statements + "exit\n");
        const std::string shown = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(Names(runner), c.names);
        std::string expected;
        for (const std::string& refused : c.refused)
            expected +=
                refused + "the game's objects, pictures and text surfaces would pass 16 KB (16 KB held)\n";
        EXPECT_EQ(shown, expected);
        TearDown();
        budget.SetLimit(old_limit);
    }
}

}  // namespace
}  // namespace Quenmoor::Testing
