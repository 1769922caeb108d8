#include <quenmoor/plugin_modules.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <lorquin/flag_list.h>
#include <lorquin/shared_state.h>
#include <quenmoor/script_runner.h>

#include "platform/shared_library.h"
#include "tests/runner_fixture.h"

namespace Quenmoor::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using PluginModulesTest = RunnerTest;

// The entry-point calls of LIB: "A5", "B1", "A2:32" (block start), ...
std::vector<std::string> BindingCalls() {
    static const std::regex kBinding("[A-D][12345](:[0-9]+)?");
    std::vector<std::string> calls;
    for (const std::string& event : PluginEvents()) {
        if (std::regex_match(event, kBinding)) calls.push_back(event);
    }
    return calls;
}

std::vector<std::string> LoadEvents() {
    std::vector<std::string> events;
    for (const std::string& event : PluginEvents()) {
        if (event.ends_with(".load") || event.ends_with(".unload") || event.ends_with(".destroy")) events.push_back(event);
    }
    return events;
}

// Counts, then new tables, then the block starts: A wants 2 integers and 1
// text, B 4 and 3, so B's blocks begin at integer 34 and text slot 9.
TEST_F(PluginModulesTest, LibAsksEveryModuleThenPlacesItsBlocks) {
    ScriptRunner& runner = Start("LIB TestPluginA.dll TestPluginB.dll\nexit\n");
    EXPECT_EQ(runner.Modules().Count(), 2);
    EXPECT_THAT(BindingCalls(), ElementsAre("A5", "A1", "A3", "B5", "B1", "B3", "A2:32", "A4:8", "B2:34", "B4:9"));
    EXPECT_EQ(GetDataListSize(), 38);
    EXPECT_EQ(GetTextListSize(), 12);
    for (int i = 0; i < 38; ++i) EXPECT_EQ(GetDataList()[i], 0) << i;
    for (int i = 0; i < 12 * 32; ++i) EXPECT_EQ(GetTextList()[i], '\0') << i;
}

TEST_F(PluginModulesTest, SecondLibRebindsEveryModuleOnFreshTables) {
    ScriptRunner& runner = Start(
        "LIB TestPluginA.dll\n"
        "%1 = 5\n%33 = 9\n%s1 = abc\n"
        "LIB TestPluginB.dll\n"
        "exit\n");
    EXPECT_EQ(runner.Modules().Count(), 2);
    EXPECT_THAT(BindingCalls(), ElementsAre("A5", "A1", "A3", "A2:32", "A4:8",  // first LIB
                                            "A5", "A1", "A3", "B5", "B1", "B3", "A2:32", "A4:8", "B2:34", "B4:9"));
    EXPECT_EQ(Variable(1), 0);
    EXPECT_EQ(Variable(33), 0);
    EXPECT_STREQ(GetTextList() + 32, "");
}

// With modules that want nothing the script still gets 32 integers and 8
// texts; indices past the table reach its last entry.
TEST_F(PluginModulesTest, ScriptVariablesWithAModuleThatWantsNone) {
    Start(
        "LIB TestPluginC.dll\n"
        "%0 = 1\n%31 = 2\n%40 = 7\n%s7 = seven\n%s9 = nine\n"
        "exit\n");
    EXPECT_EQ(GetDataListSize(), 32);
    EXPECT_EQ(GetTextListSize(), 8);
    EXPECT_EQ(Variable(0), 1);
    EXPECT_EQ(Variable(31), 7);
    EXPECT_STREQ(GetTextList() + 7 * 32, "nine");
    // C is found as "libTestPluginC.so".
    EXPECT_THAT(BindingCalls(), ElementsAre("C5", "C1", "C3", "C2:32", "C4:8"));
}

// A module that asks for fewer than no variables gets an empty block; the
// blocks behind it and the script's own variables stay where they belong.
TEST_F(PluginModulesTest, NegativeVariableCountsAskForNothing) {
    Start("LIB TestPluginD.dll TestPluginA.dll\nexit\n");
    EXPECT_THAT(BindingCalls(), ElementsAre("D5", "D1", "D3", "A5", "A1", "A3", "D2:32", "D4:8", "A2:32", "A4:8"));
    EXPECT_EQ(GetDataListSize(), 34);
    EXPECT_EQ(GetTextListSize(), 9);
}

TEST_F(PluginModulesTest, LibWithoutNamesStillBuildsTheTables) {
    ScriptRunner& runner = Start("LIB\nexit\n");
    EXPECT_EQ(runner.Modules().Count(), 0);
    EXPECT_EQ(GetDataListSize(), 32);
    EXPECT_NE(GetDataList(), nullptr);
}

TEST_F(PluginModulesTest, NoTableBeforeTheFirstLib) {
    GetDataList() = reinterpret_cast<std::int32_t*>(this);  // left over by someone else
    Start("exit\n");
    EXPECT_EQ(GetDataList(), nullptr);
    EXPECT_EQ(GetTextList(), nullptr);
}

TEST_F(PluginModulesTest, TheSameLibraryTwiceTakesTwoSlots) {
    ScriptRunner& runner = Start("LIB TestPluginA.dll TestPluginA.dll\nFAKE x\nexit\n");
    EXPECT_EQ(runner.Modules().Count(), 2);
    EXPECT_THAT(BindingCalls(), ElementsAre("A5", "A1", "A3", "A5", "A1", "A3", "A2:32", "A4:8", "A2:34", "A4:9"));
    EXPECT_EQ(GetDataListSize(), 36);
    PluginEvents().clear();
    runner.Update();
    EXPECT_THAT(PluginEvents(), ElementsAre("A7", "A7", "A1.update"));
    PluginEvents().clear();
    Stop();
    EXPECT_THAT(LoadEvents(), ElementsAre("A1.destroy", "A.unload"));
}

TEST_F(PluginModulesTest, AtMostEightModules) {
    ScriptRunner& runner = Start(
        "LIB TestPluginA.dll TestPluginA.dll TestPluginA.dll TestPluginA.dll TestPluginA.dll\n"
        "LIB TestPluginB.dll TestPluginB.dll TestPluginB.dll TestPluginC.dll\n"
        "exit\n");
    EXPECT_EQ(runner.Modules().Count(), 8);
    EXPECT_EQ(EventsStartingWith("C").size(), 0u);
    PluginEvents().clear();
    runner.Update();
    EXPECT_THAT(PluginEvents(), ElementsAre("A7", "A7", "A7", "A7", "A7", "B7", "B7", "B7"));
    PluginEvents().clear();
    Stop();
    // Every slot was closed: both libraries are gone.
    EXPECT_THAT(LoadEvents(), ElementsAre("A.unload", "B.unload"));
}

// Objects made by a plug-in are destroyed while its code is still loaded;
// the modules are unloaded in load order.
TEST_F(PluginModulesTest, ShutDownDestroysObjectsThenUnloadsInLoadOrder) {
    Start("LIB TestPluginB.dll TestPluginA.dll\nFAKE x\nAONLY y\nBONLY z\nexit\n");
    // FAKE is answered by the first module in load order.
    EXPECT_THAT(EventsEndingWith(".create"), ElementsAre("B1.create", "A1.create", "B2.create"));
    Stop();
    EXPECT_THAT(LoadEvents(), ElementsAre("B.load", "A.load", "B2.destroy", "A1.destroy", "B1.destroy", "B.unload",
                                          "A.unload"));
    EXPECT_EQ(GetDataList(), nullptr);
    EXPECT_EQ(GetTextList(), nullptr);
}

TEST_F(PluginModulesTest, PluginSeesThePlayersFlagWord) {
    // A copies the flag word into its first variable (%32) in every entry 7.
    ScriptRunner& runner = Start(
        "LIB TestPluginA.dll\nECHO log\nFAKE b\nb\n jump_at 1 -\nend\n"
        "wait\n"
        "log %32\n");
    runner.Update();
    // The pass ran with "wait" in force (a click pass); before the script
    // resumed, "wait" was over.
    EXPECT_THAT(Logged(), ElementsAre(std::to_string(Lorquin::FLAG_CLICK)));
}

TEST_F(PluginModulesTest, MissingLibraryIsPassedOverQuietly) {
    ScriptRunner& runner = Start("LIB Missing.dll TestPluginA.dll\nAONLY x\nexit\n");
    EXPECT_EQ(runner.Modules().Count(), 1);
    EXPECT_THAT(Host().messages, IsEmpty());
    EXPECT_EQ(runner.Objects().Size(), 1u);
}

TEST_F(PluginModulesTest, KeywordOfAMissingLibraryIsAnUndefinedWord) {
    Start("LIB Missing.dll\nFAKE a\n");
    ASSERT_EQ(Host().messages.size(), 1u);
    EXPECT_EQ(Host().messages[0].text, std::string("FAKE") + kUndefinedWord);
}

TEST_F(PluginModulesTest, LibraryOutsideTheAllowedFoldersIsRefused) {
    const std::string absolute = ExecutableFolder() + "/TestPluginA.so";
    for (const std::string& name : {std::string("..\\TestPluginA.dll"), std::string("sub/../TestPluginA.dll"), absolute}) {
        SCOPED_TRACE(name);
        SetUp();
        ScriptRunner& runner = Start("LIB " + name + "\nexit\n");
        EXPECT_EQ(runner.Modules().Count(), 0);
        ASSERT_EQ(Host().messages.size(), 1u);
        EXPECT_EQ(Host().messages[0].text, name);
        EXPECT_EQ(Host().messages[0].caption, "ゲームフォルダとプログラムのフォルダの外のライブラリは読み込めません");
        EXPECT_FALSE(Flags() & Lorquin::FLAG_END);
        TearDown();
    }
}

TEST_F(PluginModulesTest, LibraryInTheGameFolderIsFoundIgnoringCase) {
    std::filesystem::create_directories("Plugins");
    std::filesystem::copy_file(ExecutableFolder() + "/TestPluginB.so", "Plugins/TestPluginB.so");
    ScriptRunner& runner = Start("LIB plugins\\testpluginb.DLL\nBONLY x\nexit\n");
    EXPECT_EQ(runner.Modules().Count(), 1);
    EXPECT_THAT(EventsEndingWith(".create"), ElementsAre("B1.create"));
}

}  // namespace
}  // namespace Quenmoor::Testing
