#include <quenmoor/script_runner.h>

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <lorquin/flag_list.h>
#include <lorquin/run_outcome.h>
#include <lorquin/shared_state.h>

#include "tests/runner_fixture.h"

namespace Quenmoor::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using ScriptRunnerTest = RunnerTest;

// The statement loop at the top level: what stops it and what it reports.
TEST_F(ScriptRunnerTest, TopLevelStatementsStopWhereTheScriptSays) {
    struct Case {
        const char* name;
        const char* script;
        std::vector<std::string> logged;
        std::uint32_t flags;
        std::string message;  // empty: none shown
    };
    const std::vector<Case> cases = {
        {"labels and blank statements are passed over",
         "*start\n   \t\nlog a\n*next\nlog b\n",
         {"a", "b"},
         0,
         ""},
        {"exit stops", "log a\nexit\nlog b\n", {"a"}, Lorquin::FLAG_STOP, ""},
        {"EXIT in any case", "log a\nExIt\nlog b\n", {"a"}, Lorquin::FLAG_STOP, ""},
        {"wait stops and waits", "log a\nwait\nlog b\n", {"a"}, Lorquin::FLAG_STOP | Lorquin::FLAG_WAIT, ""},
        {"the end of the script is no error", "log a\n", {"a"}, 0, ""},
        {"an undefined word ends the program",
         "log a\nbogus 1 2\nlog b\n",
         {"a"},
         Lorquin::FLAG_END,
         std::string("bogus") + kUndefinedWord},
        {"the word is shown cut at its bracket",
         "bogus[3]\nlog b\n",
         {},
         Lorquin::FLAG_END,
         std::string("bogus") + kUndefinedWord},
        {"a built-in statement runs before a player statement", "%1 = 4\nlog %1\n", {"4"}, 0, ""},
        {"a stopping object ends the reading quietly",
         "FIRST text\ntext hello\nbogus\n",
         {},
         Lorquin::FLAG_STOP,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Start(std::string(kPrelude) + c.script);
        EXPECT_EQ(Logged(), c.logged);
        EXPECT_EQ(Flags(), c.flags);
        if (c.message.empty()) {
            EXPECT_THAT(Messages(), IsEmpty());
        } else {
            ASSERT_EQ(Messages().size(), 1u);
            EXPECT_EQ(Messages()[0].text, c.message);
            EXPECT_EQ(Messages()[0].caption, std::nullopt);  // the default caption
        }
        TearDown();
    }
}

TEST_F(ScriptRunnerTest, UndefinedWordWithoutAnyPluginIsReported) {
    Start("hello\n");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, std::string("hello") + kUndefinedWord);
    EXPECT_TRUE(Flags() & Lorquin::FLAG_END);
}

// Entry 7 runs before every pass; a FLAG_SKIP seen in a pass gives the frame
// three passes, never more, and makes the pass after it a click pass.
TEST_F(ScriptRunnerTest, SkipGivesThreePassesWithEntrySevenBeforeEach) {
    ScriptRunner& runner = Start(std::string(kPrelude) + "FAKE key\n"
                                                         "key\n tag key\n skip 1 3\n watch\nend\n"
                                                         "exit\n");
    PluginEvents().clear();
    runner.Update();
    EXPECT_THAT(PluginEvents(), ElementsAre("A7", "key.update", "key.flags=0", "A7", "key.update",
                                            "key.flags=0x2", "A7", "key.update", "key.flags=0x2"));

    // The skip seen in the last pass makes the next frame's first pass a
    // click pass; that frame has one pass only.
    PluginEvents().clear();
    runner.Update();
    EXPECT_THAT(PluginEvents(), ElementsAre("A7", "key.update", "key.flags=0x2"));
    PluginEvents().clear();
    runner.Update();
    EXPECT_THAT(PluginEvents(), ElementsAre("A7", "key.update", "key.flags=0"));
}

TEST_F(ScriptRunnerTest, SkipInTheFirstPassOnlyMakesOnlyTheSecondPassAClickPass) {
    ScriptRunner& runner =
        Start(std::string(kPrelude) + "FAKE key\nkey\n tag key\n skip 1\n watch\nend\nexit\n");
    PluginEvents().clear();
    runner.Update();
    EXPECT_EQ(Reported("key.flags="), (std::vector<std::string>{"0", "0x2", "0"}));
}

TEST_F(ScriptRunnerTest, EveryPassOfAFrameWithAFreshLeftPressIsAClickPass) {
    ScriptRunner& runner = Start(std::string(kPrelude) + "FAKE b\nb\n tag b\n skip 1\n watch\nend\nexit\n");
    Host().mouse.left = 3;
    PluginEvents().clear();
    runner.Update();
    EXPECT_EQ(Reported("b.flags="), (std::vector<std::string>{"0x2", "0x2", "0x2"}));

    Host().mouse.left = 2;  // held, not fresh
    PluginEvents().clear();
    runner.Update();
    EXPECT_EQ(Reported("b.flags="), (std::vector<std::string>{"0"}));
}

TEST_F(ScriptRunnerTest, WaitMakesEveryPassAClickPassUntilAJumpIsTaken) {
    ScriptRunner& runner = Start(std::string(kPrelude) + "FAKE b\nb\n tag b\n watch\nend\n"
                                                         "wait\n"
                                                         "log resumed\n");
    for (int frame = 0; frame < 3; ++frame) runner.Update();
    EXPECT_EQ(Reported("b.flags="), (std::vector<std::string>{"0x22", "0x22", "0x22"}));
    EXPECT_THAT(Logged(), IsEmpty());

    // An object asks to go on ("!click" resumes where the script stopped).
    char resume[] = "!click";
    SetScriptIndex(resume);  // dropped by the next pass start: too early
    runner.Update();
    EXPECT_THAT(Logged(), IsEmpty());
}

// A pending jump is taken only when it was requested in the last pass of a
// frame in which no object was busy.
TEST_F(ScriptRunnerTest, PendingJumpIsTakenOnlyFromTheLastPassWhenNothingIsBusy) {
    struct Case {
        const char* name;
        const char* block;
        int frames;
        bool jumped;
    };
    const std::vector<Case> cases = {
        {"requested while nothing is busy", " jump_at 1 target\n", 1, true},
        {"requested in the first of three passes", " skip 1\n jump_at 1 target\n", 3, false},
        {"requested in the second of three passes", " skip 1\n jump_at 2 target\n", 3, false},
        {"requested in the last of three passes", " skip 1\n jump_at 3 target\n", 1, true},
        {"requested while the object is busy", " busy 2\n jump_at 2 target\n", 4, false},
        {"requested once the object is idle", " busy 2\n jump_at 3 target\n", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ScriptRunner& runner = Start(std::string(kPrelude) + "FAKE b\nb\n" + c.block +
                                     "end\nexit\nlog skipped\n*target\nlog jumped\n");
        for (int frame = 0; frame < c.frames; ++frame) runner.Update();
        EXPECT_EQ(Logged(), c.jumped ? std::vector<std::string>{"jumped"} : std::vector<std::string>{});
        TearDown();
    }
}

TEST_F(ScriptRunnerTest, ResumingAfterAPendingJumpCallsEntrySevenBeforeReading) {
    ScriptRunner& runner = Start(std::string(kPrelude) +
                                 "FAKE b\nb\n tag b\n jump_at 1 target\nend\nexit\n*target\nlog jumped\n");
    PluginEvents().clear();
    runner.Update();
    EXPECT_THAT(PluginEvents(), ElementsAre("A7", "b.update", "A7", "log.echo jumped"));
}

TEST_F(ScriptRunnerTest, SpecialAndEmptyPendingLabels) {
    struct Case {
        const char* name;
        const char* label;
        std::vector<std::string> logged;
        std::size_t history;
        std::uint32_t flags;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"an empty label only resumes", "-", {"resumed"}, 0, 0, ""},
        {"!click resumes without a return position", "!click", {"resumed"}, 0, 0, ""},
        {"!end ends the program", "!end", {"resumed"}, 0, Lorquin::FLAG_END, ""},
        {"a missing label is reported after its return position is pushed",
         "nowhere",
         {},
         1,
         Lorquin::FLAG_END,
         "nowhere\nこのインデックスorファイルは見つかりません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ScriptRunner& runner =
            Start(std::string(kPrelude) + "FAKE b\nb\n jump_at 1 " + c.label + "\nend\nwait\nlog resumed\n");
        ASSERT_TRUE(Flags() & Lorquin::FLAG_WAIT);
        runner.Update();
        EXPECT_EQ(Logged(), c.logged);
        EXPECT_EQ(runner.History().size(), c.history);
        EXPECT_EQ(Flags() & (Lorquin::FLAG_END | Lorquin::FLAG_WAIT), c.flags);
        if (c.message.empty()) {
            EXPECT_THAT(Messages(), IsEmpty());
        } else {
            ASSERT_EQ(Messages().size(), 1u);
            EXPECT_EQ(Messages()[0].text, c.message);
        }
        EXPECT_EQ(GetScriptIndex(), nullptr);
        TearDown();
    }
}

// Nine nested calls: the return stack keeps the newest eight, so the ninth
// CONTINUE has nowhere to go and the outermost return is lost.
TEST_F(ScriptRunnerTest, ReturnStackKeepsTheNewestEightPositions) {
    std::string script = std::string(kPrelude) + "jump f1\nlog back0\nexit\n";
    for (int level = 1; level <= 9; ++level) {
        script += "*f" + std::to_string(level) + "\n";
        if (level < 9) {
            script += "jump f" + std::to_string(level + 1) + "\n";
            script += "log back" + std::to_string(level) + "\n";
            script += level == 1 ? "exit\n" : "CONTINUE\n";
        } else {
            script += "log deepest\nCONTINUE\n";
        }
    }
    ScriptRunner& runner = Start(script);
    EXPECT_EQ(Logged(), (std::vector<std::string>{"deepest", "back8", "back7", "back6", "back5", "back4",
                                                  "back3", "back2", "back1"}));
    EXPECT_THAT(runner.History(), IsEmpty());
}

TEST_F(ScriptRunnerTest, ContinueWithAnEmptyStackGoesOn) {
    ScriptRunner& runner = Start(std::string(kPrelude) + "CONTINUE\nlog after\n");
    EXPECT_EQ(Logged(), (std::vector<std::string>{"after"}));
    EXPECT_THAT(runner.History(), IsEmpty());
}

TEST_F(ScriptRunnerTest, JumpToABangLabelPushesNoReturnPosition) {
    ScriptRunner& runner = Start(std::string(kPrelude) + "jump !click\nlog after\njump *x\n*x\nlog x\n");
    EXPECT_EQ(Logged(), (std::vector<std::string>{"after", "x"}));
    EXPECT_EQ(runner.History().size(), 1u);
}

// Objects are updated highest priority first (newest first among equals)
// and drawn lowest first (oldest first among equals).
TEST_F(ScriptRunnerTest, UpdateAndDrawFollowThePriorities) {
    Fennisk::Testing::RecordingRenderDevice device;
    Host().render_device = &device;
    ScriptRunner& runner = Start(std::string(kPrelude) + "FAKE a b c d\n"
                                                         "a\n tag a\nend\n"
                                                         "b\n tag b\n priority 5\nend\n"
                                                         "c\n tag c\n priority -1\nend\n"
                                                         "d\n tag d\n priority 5\nend\n"
                                                         "FAKE later\n"  // adding sorts the list
                                                         "later\n tag later\nend\n"
                                                         "exit\n");
    PluginEvents().clear();
    Fennisk::Testing::FakeTexture texture(4, 4, Fennisk::TEXTURE_FORMAT_A8R8G8B8);
    device.SetTexture(&texture);
    runner.Update();
    EXPECT_THAT(EventsEndingWith(".update"),
                ElementsAre("d.update", "b.update", "later.update", "a.update", "c.update"));
    // Stage 0 is unbound after the passes.
    EXPECT_EQ(device.BoundTexture(), nullptr);

    PluginEvents().clear();
    runner.Draw();
    EXPECT_THAT(PluginEvents(), ElementsAre("c.draw", "a.draw", "later.draw", "b.draw", "d.draw"));
    EXPECT_EQ(device.VertexFormat(), Fennisk::VERTEX_FORMAT_TEXTURED);
}

// A "priority" statement read while the first statements run is not sorted
// in by the first update (its pass start clears FLAG_SORT); one read after a
// pending jump inside an update takes effect at the end of that update.
TEST_F(ScriptRunnerTest, PriorityChangesTakeEffectAtTheNextSort) {
    ScriptRunner& runner = Start(std::string(kPrelude) + "FAKE a b\n"
                                                         "a\n tag a\n priority 3\nend\n"
                                                         "b\n tag b\n jump_at 1 raise\nend\n"
                                                         "exit\n"
                                                         "*raise\n"
                                                         "b\n priority 1\nend\n"
                                                         "exit\n");
    PluginEvents().clear();
    runner.Update();
    // Still the order of insertion: "a" was raised after the last sort.
    EXPECT_THAT(EventsEndingWith(".update"), ElementsAre("b.update", "a.update"));
    // The priority read after the jump sorted the list at the end of the update.
    EXPECT_STREQ(runner.Objects().At(1).Name(), "b");
    EXPECT_STREQ(runner.Objects().At(2).Name(), "a");
    PluginEvents().clear();
    runner.Update();
    EXPECT_THAT(EventsEndingWith(".update"), ElementsAre("a.update", "b.update"));
}

TEST_F(ScriptRunnerTest, ExitAsTheFirstStatementBuildsNothing) {
    Fennisk::Testing::RecordingRenderDevice device;
    Host().render_device = &device;
    ScriptRunner& runner = Start("exit\nLIB TestPluginA.dll\n");
    EXPECT_EQ(runner.Modules().Count(), 0);
    EXPECT_FALSE(runner.Update());
    runner.Draw();
    EXPECT_TRUE(device.draws.empty());
    EXPECT_EQ(Flags() & Lorquin::FLAG_END, 0u);
}

TEST_F(ScriptRunnerTest, WorksWithoutADevice) {
    ScriptRunner& runner = Start(std::string(kPrelude) + "FAKE a\nexit\n");
    EXPECT_FALSE(runner.Update());
    runner.Draw();
    EXPECT_THAT(PluginEvents(), ::testing::Contains("A1.draw"));
}

TEST_F(ScriptRunnerTest, UpdateReportsABusyObject) {
    ScriptRunner& runner = Start(std::string(kPrelude) + "FAKE a\na\n busy 1\nend\nexit\n");
    EXPECT_TRUE(runner.Update());
    EXPECT_FALSE(runner.Update());
}

// A script may loop forever; the host's hook is what lets the player end
// such a run. It is asked every few hundred statements or objects.
TEST_F(ScriptRunnerTest, TheHostCanInterruptAScriptThatNeverEnds) {
    struct Case {
        const char* name;
        const char* script;
    };
    const Case cases[] = {
        {"a jump back to its own label", "*spin\njump *spin\nlog after\n"},
        {"a loop counting to the largest number", "%1 = 0\nFOR %1 2147483647\nFOR_END\nlog after\n"},
        {"the largest array of objects", "ECHO many[2147483647]\nlog after\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        int asked = 0;
        ScriptRunner& runner = Start(std::string(kPrelude) + c.script, [&asked] { return ++asked == 3; });
        EXPECT_TRUE(runner.Interrupted());
        EXPECT_EQ(asked, 3);
        EXPECT_THAT(Logged(), IsEmpty());
        // Far fewer than the array asks for: one object per step at most.
        EXPECT_LT(runner.Objects().Size(), 2000u);
        TearDown();
    }
}

TEST_F(ScriptRunnerTest, ALoopEnteredLaterThroughAJumpIsInterruptedToo) {
    bool interrupt = false;
    ScriptRunner& runner =
        Start(std::string(kPrelude) + "FAKE b\nb\n jump_at 1 spin\nend\nexit\n*spin\njump *spin\n",
              [&interrupt] { return interrupt; });
    EXPECT_FALSE(runner.Interrupted());
    interrupt = true;
    runner.Update();
    EXPECT_TRUE(runner.Interrupted());
}

// A large script takes seconds to read; the question asked before every
// statement is asked while it loads too, and a yes ends the run before any
// statement, without a message or a mistake.
TEST_F(ScriptRunnerTest, AStopAskedWhileTheScriptLoadsEndsTheRunBeforeAnyStatement) {
    folder_.Write("scr/a.txt", std::string(kPrelude) + "log first\n");
    folder_.Write("scr/b.txt", "log second\n");
    int asked = 0;
    RunnerHooks hooks;
    // The first question comes before a.txt, the second before b.txt.
    hooks.stop_requested = [&asked] { return ++asked == 2; };
    Lorquin::ForgetRunMistake();
    runner_ = std::make_unique<ScriptRunner>("scr", TestRequest(), hooks);
    EXPECT_TRUE(runner_->Interrupted());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(runner_->Modules().Count(), 0);
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_FALSE(Lorquin::RunEndedOnMistake());
}

// A label search over a long run of lines asks the question too; a yes
// there ends the run as one before a statement does, with no message about
// the label it did not reach.
TEST_F(ScriptRunnerTest, AStopAskedDuringALabelSearchEndsTheRun) {
    std::string lines;
    while (lines.size() < 300 * 1024) lines += "x\n";
    folder_.Write("scr/main.txt", std::string(kPrelude) + "log a\njump *far\n" + lines + "*far\nlog b\n");
    // Asked before the jump statement, then by the search.
    int asked_after_log = 0;
    RunnerHooks hooks;
    hooks.stop_requested = [this, &asked_after_log] {
        return Logged().size() == 1 && ++asked_after_log == 2;
    };
    Lorquin::ForgetRunMistake();
    runner_ = std::make_unique<ScriptRunner>("scr", TestRequest(), hooks);
    EXPECT_TRUE(runner_->Interrupted());
    EXPECT_THAT(Logged(), ElementsAre("a"));
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_FALSE(Lorquin::RunEndedOnMistake());
    EXPECT_EQ(Flags() & Lorquin::FLAG_END, 0u);
}

// A frame of very many objects takes seconds: a stop asked for during the
// update or the draw pass ends that pass within a few objects, and nothing
// more is updated or drawn.
TEST_F(ScriptRunnerTest, AStopEndsTheUpdateAndDrawPassesBetweenObjects) {
    constexpr std::size_t kObjects = 1000;
    constexpr std::size_t kBeforeStop = 100;
    struct Case {
        const char* name;
        const char* counted;  // the pass that the stop interrupts
    };
    const Case cases[] = {{"update pass", ".update"}, {"draw pass", ".draw"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        folder_.Write("scr/main.txt", "LIB TestPluginA.dll\nFAKE a[" + std::to_string(kObjects) + "]\n");
        const std::string counted = c.counted;
        RunnerHooks hooks;
        hooks.stop_requested = [&counted] { return EventsEndingWith(counted).size() >= kBeforeStop; };
        runner_ = std::make_unique<ScriptRunner>("scr", TestRequest(), hooks);
        ScriptRunner& runner = *runner_;
        ASSERT_EQ(runner.Objects().Size(), kObjects);
        ASSERT_FALSE(runner.Interrupted());
        runner.Update();
        runner.Draw();
        EXPECT_TRUE(runner.Interrupted());
        const std::size_t done = EventsEndingWith(c.counted).size();
        EXPECT_GE(done, kBeforeStop);
        EXPECT_LT(done, kBeforeStop + 100);
        // A stop in the update pass leaves the frame undrawn.
        if (counted == ".update") {
            EXPECT_THAT(EventsEndingWith(".draw"), IsEmpty());
        }
        // Later frames update and draw nothing either.
        PluginEvents().clear();
        runner.Update();
        runner.Draw();
        EXPECT_THAT(EventsEndingWith(".update"), IsEmpty());
        EXPECT_THAT(EventsEndingWith(".draw"), IsEmpty());
        TearDown();
    }
}

TEST_F(ScriptRunnerTest, AHookThatNeverInterruptsChangesNothing) {
    int asked = 0;
    ScriptRunner& runner = Start(std::string(kPrelude) + "%1 = 0\nFOR %1 5000\nFOR_END\nlog %1\n", [&asked] {
        ++asked;
        return false;
    });
    EXPECT_FALSE(runner.Interrupted());
    EXPECT_GT(asked, 0);
    EXPECT_THAT(Logged(), ElementsAre("5000"));
}

}  // namespace
}  // namespace Quenmoor::Testing
