#include <quenmoor/plugin_modules.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <lorquin/flag_list.h>
#include <lorquin/os/program_folder.h>
#include <lorquin/shared_state.h>
#include <quenmoor/script_runner.h>

#include "tests/runner_fixture.h"

namespace Quenmoor::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using PluginModulesTest = RunnerTest;

// The entry-point calls of LIB: "A5", "B1", "A2:32" (block start), ...
std::vector<std::string> BindingCalls() {
    static const std::regex kBinding("[A-G][12345](:[0-9]+)?");
    std::vector<std::string> calls;
    for (const std::string& event : PluginEvents()) {
        if (std::regex_match(event, kBinding)) calls.push_back(event);
    }
    return calls;
}

std::vector<std::string> LoadEvents() {
    std::vector<std::string> events;
    for (const std::string& event : PluginEvents()) {
        if (event.ends_with(".load") || event.ends_with(".unload") || event.ends_with(".destroy"))
            events.push_back(event);
    }
    return events;
}

// Counts, then new tables, then the block starts: A wants 2 integers and 1
// text, B 4 and 3, so B's blocks begin at integer 34 and text slot 9.
TEST_F(PluginModulesTest, LibAsksEveryModuleThenPlacesItsBlocks) {
    ScriptRunner& runner = Start("LIB TestPluginA.dll TestPluginB.dll\nexit\n");
    EXPECT_EQ(runner.Modules().Count(), 2);
    EXPECT_THAT(BindingCalls(),
                ElementsAre("A5", "A1", "A3", "B5", "B1", "B3", "A2:32", "A4:8", "B2:34", "B4:9"));
    EXPECT_EQ(GetDataListSize(), 38);
    EXPECT_EQ(GetTextListSize(), 12);
    for (int i = 0; i < 38; ++i) EXPECT_EQ(GetDataList()[i], 0) << i;
    for (int i = 0; i < 12 * 32; ++i) EXPECT_EQ(GetTextList()[i], '\0') << i;
}

TEST_F(PluginModulesTest, SecondLibRebindsEveryModuleOnFreshTables) {
    ScriptRunner& runner = Start("LIB TestPluginA.dll\n"
                                 "%1 = 5\n%33 = 9\n%s1 = abc\n"
                                 "LIB TestPluginB.dll\n"
                                 "exit\n");
    EXPECT_EQ(runner.Modules().Count(), 2);
    EXPECT_THAT(BindingCalls(),
                ElementsAre("A5", "A1", "A3", "A2:32", "A4:8",  // first LIB
                            "A5", "A1", "A3", "B5", "B1", "B3", "A2:32", "A4:8", "B2:34", "B4:9"));
    EXPECT_EQ(Variable(1), 0);
    EXPECT_EQ(Variable(33), 0);
    EXPECT_STREQ(GetTextList() + 32, "");
}

// With modules that want nothing the script still gets 32 integers and 8
// texts; indices past the table reach its last entry.
TEST_F(PluginModulesTest, ScriptVariablesWithAModuleThatWantsNone) {
    Start("LIB TestPluginC.dll\n"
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
    EXPECT_THAT(BindingCalls(),
                ElementsAre("D5", "D1", "D3", "A5", "A1", "A3", "D2:32", "D4:8", "A2:32", "A4:8"));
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
    EXPECT_THAT(BindingCalls(),
                ElementsAre("A5", "A1", "A3", "A5", "A1", "A3", "A2:32", "A4:8", "A2:34", "A4:9"));
    EXPECT_EQ(GetDataListSize(), 36);
    PluginEvents().clear();
    runner.Update();
    EXPECT_THAT(PluginEvents(), ElementsAre("A7", "A7", "A1.update"));
    PluginEvents().clear();
    Stop();
    EXPECT_THAT(LoadEvents(), ElementsAre("A1.destroy", "A.unload"));
}

TEST_F(PluginModulesTest, AtMostEightModules) {
    ScriptRunner& runner =
        Start("LIB TestPluginA.dll TestPluginA.dll TestPluginA.dll TestPluginA.dll TestPluginA.dll\n"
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
    EXPECT_THAT(LoadEvents(), ElementsAre("B.load", "A.load", "B2.destroy", "A1.destroy", "B1.destroy",
                                          "B.unload", "A.unload"));
    EXPECT_EQ(GetDataList(), nullptr);
    EXPECT_EQ(GetTextList(), nullptr);
}

TEST_F(PluginModulesTest, PluginSeesThePlayersFlagWord) {
    // A copies the flag word into its first variable (%32) in every entry 7.
    ScriptRunner& runner = Start("LIB TestPluginA.dll\nECHO log\nFAKE b\nb\n jump_at 1 -\nend\n"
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
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_EQ(runner.Objects().Size(), 1u);
}

// The name is the script's CP932 bytes: stderr shows it as UTF-8, a byte
// that is no character and a terminal control byte escaped, never raw.
TEST_F(PluginModulesTest, MissingLibraryNameIsShownReadably) {
    ::testing::internal::CaptureStderr();
    Start("LIB \x82\xa0\xff\x1b[2J.dll\nexit\n");
    const std::string output = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(output, "LIB \xe3\x81\x82\\xff\\x1b[2J.dll: no such library\n");
}

TEST_F(PluginModulesTest, KeywordOfAMissingLibraryIsAnUndefinedWord) {
    Start("LIB Missing.dll\nFAKE a\n");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, std::string("FAKE") + kUndefinedWord);
}

TEST_F(PluginModulesTest, LibraryOutsideTheAllowedFoldersIsRefused) {
    const std::string absolute = Lorquin::ProgramFolder() + "/TestPluginA.so";
    for (const std::string& name :
         {std::string("..\\TestPluginA.dll"), std::string("sub/../TestPluginA.dll"), absolute}) {
        SCOPED_TRACE(name);
        SetUp();
        ScriptRunner& runner = Start("LIB " + name + "\nexit\n");
        EXPECT_EQ(runner.Modules().Count(), 0);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].text, name);
        EXPECT_EQ(Messages()[0].caption,
                  "ゲームフォルダとプログラムのフォルダの外のライブラリは読み込めません");
        EXPECT_FALSE(Flags() & Lorquin::FLAG_END);
        TearDown();
    }
}

TEST_F(PluginModulesTest, LibraryInTheGameFolderIsFoundIgnoringCase) {
    std::filesystem::create_directories("Plugins");
    std::filesystem::copy_file(Lorquin::ProgramFolder() + "/TestPluginB.so", "Plugins/TestPluginB.so");
    ScriptRunner& runner = Start("LIB plugins\\testpluginb.DLL\nBONLY x\nexit\n");
    EXPECT_EQ(runner.Modules().Count(), 1);
    EXPECT_THAT(EventsEndingWith(".create"), ElementsAre("B1.create"));
}

// The bytes of a built plug-in, for damaged copies of it.
std::string PluginBytes(const std::string& file) {
    std::ifstream in(Lorquin::ProgramFolder() + "/" + file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A damaged or foreign file named by LIB is refused with the reason on
// stderr, like a library that cannot be loaded; the game goes on and the
// keywords it would have known are undefined words.
TEST_F(PluginModulesTest, DamagedOrForeignLibraryIsRefused) {
    const std::string plugin = PluginBytes("TestPluginB.so");
    ASSERT_GT(plugin.size(), 8192u);
    std::string other_class = plugin;
    other_class[4] = other_class[4] == 1 ? 2 : 1;  // the other ELF class
    std::string other_machine = plugin;
    other_machine[18] = static_cast<char>(other_machine[18] + 1);
    struct Case {
        std::string label;
        std::string contents;
        std::string reason;
    };
    std::vector<Case> cases;
    for (std::size_t length : {0, 1, 4, 16, 63, 64, 100, 500, 2000, 4097, 8192}) {
        cases.push_back({"first " + std::to_string(length) + " bytes", plugin.substr(0, length),
                         length < 64 ? "not a shared library (no ELF header)" : "damaged shared library ("});
    }
    cases.push_back({"text", "just some text, long enough to hold an ELF header's worth of bytes......",
                     "not a shared library (no ELF header)"});
    cases.push_back({"other class", other_class, "a shared library for another kind of machine"});
    cases.push_back({"other machine", other_machine, "a shared library for another kind of machine"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SetUp();
        {
            std::ofstream out("Broken.so", std::ios::binary);
            out << c.contents;
        }
        ::testing::internal::CaptureStderr();
        ScriptRunner& runner = Start("LIB Broken.dll\nBONLY x\n");
        const std::string stderr_text = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(runner.Modules().Count(), 0);
        EXPECT_THAT(stderr_text, ::testing::HasSubstr("LIB Broken.dll: " + c.reason));
        EXPECT_THAT(EventsEndingWith(".load"), IsEmpty());
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].text, std::string("BONLY") + kUndefinedWord);
        TearDown();
    }
}

// A name that is there but no file to load says what it is, on stderr like
// every library that cannot be loaded; a FIFO is never opened, so nothing
// waits for a writer. The game goes on, and a real library of the same name
// further on is still loaded.
TEST_F(PluginModulesTest, ANameThatIsNoFileSaysWhatItIs) {
    struct Case {
        const char* label;
        std::function<void()> make;  // makes "Odd.so" in the game folder
        std::string message;
    };
    const std::vector<Case> cases = {
        {"FIFO", [] { ASSERT_EQ(mkfifo("Odd.so", 0644), 0); }, "LIB Odd.dll: ./Odd.so is a FIFO\n"},
        {"folder", [] { std::filesystem::create_directory("Odd.so"); },
         "LIB Odd.dll: ./Odd.so is a folder\n"},
        {"device", [] { std::filesystem::create_symlink("/dev/null", "Odd.so"); },
         "LIB Odd.dll: ./Odd.so is a device\n"},
        {"link loop",
         [] {
             std::filesystem::create_symlink("Loop.so", "Odd.so");
             std::filesystem::create_symlink("Odd.so", "Loop.so");
         },
         "LIB Odd.dll: ./Odd.so cannot be followed: " + std::string(std::strerror(ELOOP)) + "\n"},
        {"dangling link", [] { std::filesystem::create_symlink("Nowhere.so", "Odd.so"); },
         "LIB Odd.dll: ./Odd.so cannot be followed: " + std::string(std::strerror(ENOENT)) + "\n"},
    };
    // The cases share the game folder.
    const auto clear = [] {
        for (const char* name : {"Odd.so", "Loop.so", "libOdd.so"}) std::filesystem::remove(name);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SetUp();
        clear();
        c.make();
        ::testing::internal::CaptureStderr();
        ScriptRunner& runner = Start("LIB Odd.dll TestPluginA.dll\nAONLY x\nBONLY y\n");
        const std::string stderr_text = ::testing::internal::GetCapturedStderr();
        // One line about the library, before the undefined word's message.
        EXPECT_EQ(stderr_text.substr(0, stderr_text.find('\n') + 1), c.message);
        EXPECT_EQ(stderr_text.find("LIB ", 1), std::string::npos);
        EXPECT_EQ(runner.Modules().Count(), 1);
        EXPECT_THAT(EventsEndingWith(".create"), ElementsAre("A1.create"));
        // Only the library's own keyword is undefined.
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].text, std::string("BONLY") + kUndefinedWord);
        TearDown();
        SetUp();
        // Odd.so comes before libOdd.so in the search: a loadable libOdd.so
        // still loads, without a word about Odd.so.
        clear();
        c.make();
        std::filesystem::copy_file(Lorquin::ProgramFolder() + "/TestPluginB.so", "libOdd.so");
        ::testing::internal::CaptureStderr();
        ScriptRunner& second = Start("LIB Odd.dll\nBONLY y\nexit\n");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(second.Modules().Count(), 1);
        EXPECT_THAT(EventsEndingWith(".create"), ElementsAre("B1.create"));
        TearDown();
    }
}

// The whole file, under another name, loads as itself.
TEST_F(PluginModulesTest, CopyOfAPluginLoads) {
    {
        std::ofstream out("Whole.so", std::ios::binary);
        out << PluginBytes("TestPluginB.so");
    }
    ScriptRunner& runner = Start("LIB Whole\nBONLY x\nexit\n");
    EXPECT_EQ(runner.Modules().Count(), 1);
    EXPECT_THAT(EventsEndingWith(".create"), ElementsAre("B1.create"));
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(PluginModulesTest, LibNameWithoutExtensionMeansDll) {
    ScriptRunner& runner = Start("LIB TestPluginA testpluginc\nAONLY x\nexit\n");
    EXPECT_EQ(runner.Modules().Count(), 2);
    EXPECT_THAT(EventsEndingWith(".create"), ElementsAre("A1.create"));
}

// Every LIB name that leads out of the game folder and the program's folder
// is refused the same way, whether the name says so ("..", an absolute path)
// or a symbolic link on its way does: one message with the name under the
// same caption, nothing loaded, and the game goes on. For a link stderr
// also says where it leads, once.
TEST_F(PluginModulesTest, EveryNameLeadingOutsideTheFoldersGetsTheSameMessage) {
    const std::string caption = "ゲームフォルダとプログラムのフォルダの外のライブラリは読み込めません";
    ScratchFolder elsewhere;
    std::filesystem::copy_file(Lorquin::ProgramFolder() + "/TestPluginB.so", elsewhere.Path() + "/Evil.so");
    const std::string target = std::filesystem::canonical(elsewhere.Path() + "/Evil.so").string();
    const std::string absolute = Lorquin::ProgramFolder() + "/TestPluginA.so";
    std::filesystem::create_symlink(elsewhere.Path() + "/Evil.so", "Evil.so");
    std::filesystem::create_symlink(elsewhere.Path(), "linked");
    struct Case {
        std::string name;
        std::string link_line;  // besides the message's own line; empty for none
    };
    const std::vector<Case> cases = {
        {"..\\TestPluginA.dll", ""},
        {"sub/../TestPluginA.dll", ""},
        {absolute, ""},
        {"Evil.dll", "LIB Evil.dll: ./Evil.so leads outside the game folder and the program's folder, to " +
                         target + "\n"},
        {"linked\\Evil.dll", "LIB linked\\Evil.dll: ./linked/Evil.so leads outside the game folder and the "
                             "program's folder, to " +
                                 target + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ::testing::internal::CaptureStderr();
        ScriptRunner& runner = Start("LIB " + c.name + "\nexit\n");
        const std::string stderr_text = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(runner.Modules().Count(), 0);
        EXPECT_THAT(EventsEndingWith(".load"), IsEmpty());
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].text, c.name);
        EXPECT_EQ(Messages()[0].caption, caption);
        EXPECT_FALSE(Flags() & Lorquin::FLAG_END);
        EXPECT_EQ(stderr_text, caption + ": " + c.name + "\n" + c.link_line);
        Stop();
        TearDown();
    }
}

// A module that asks for more variables than a table may hold is refused
// with a message and takes no slot; the modules around it are bound as if it
// were not there, and the game goes on.
TEST_F(PluginModulesTest, ModuleAskingForTooManyVariablesIsRefused) {
    const std::string caption = "変数を求めすぎるため、このライブラリは読み込めません";
    struct Case {
        std::string libraries;
        std::vector<std::string> refused;
        std::vector<std::string> binding;
        int integers;
        int texts;
    };
    const std::vector<Case> cases = {
        {"TestPluginE.dll TestPluginA.dll",
         {"TestPluginE.dll"},
         {"E5", "E1", "E3", "A5", "A1", "A3", "A2:32", "A4:8"},
         34,
         9},
        {"TestPluginA.dll TestPluginF.dll",
         {"TestPluginF.dll"},
         {"A5", "A1", "A3", "F5", "F1", "F3", "A2:32", "A4:8"},
         34,
         9},
        {"TestPluginE.dll TestPluginE.dll",
         {"TestPluginE.dll", "TestPluginE.dll"},
         {"E5", "E1", "E3", "E5", "E1", "E3"},
         32,
         8},
        // Each fits alone; the second would take the table past its limit.
        {"TestPluginG.dll TestPluginA.dll TestPluginG.dll",
         {"TestPluginG.dll"},
         {"G5", "G1", "G3", "A5", "A1", "A3", "G5", "G1", "G3", "G2:32", "G4:8", "A2:5000032", "A4:8"},
         32 + 5000000 + 2,
         9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.libraries);
        SetUp();
        ScriptRunner& runner = Start("LIB " + c.libraries + "\n%31 = 7\nLIB\n%31 = 8\nexit\n");
        std::vector<std::string> texts;
        for (const ShownMessage& message : Messages()) {
            EXPECT_EQ(message.caption, caption);
            texts.push_back(message.text);
        }
        // Refused at the first LIB; the second LIB no longer asks them.
        EXPECT_EQ(texts, c.refused);
        const std::vector<std::string> calls = BindingCalls();
        ASSERT_GE(calls.size(), c.binding.size());
        EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + c.binding.size()), c.binding);
        EXPECT_EQ(runner.Modules().Count(),
                  static_cast<int>((c.libraries.size() + 1) / 16 - c.refused.size()));
        EXPECT_EQ(GetDataListSize(), c.integers);
        EXPECT_EQ(GetTextListSize(), c.texts);
        EXPECT_EQ(Variable(31), 8);
        EXPECT_FALSE(Flags() & Lorquin::FLAG_END);
        // Entry 7 of the modules that kept their slots, and of no other.
        PluginEvents().clear();
        runner.Update();
        const auto begin_frames =
            std::count_if(PluginEvents().begin(), PluginEvents().end(), [](const std::string& event) {
                return std::regex_match(event, std::regex("[A-G]7"));
            });
        EXPECT_EQ(begin_frames, runner.Modules().Count());
        TearDown();
    }
}

}  // namespace
}  // namespace Quenmoor::Testing
