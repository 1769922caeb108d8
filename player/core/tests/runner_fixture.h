#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <fennisk/testing/fake_host.h>
#include <fennisk/testing/recording_render_device.h>
#include <lorquin/testing/current_folder.h>
#include <lorquin/testing/message_recorder.h>
#include <lorquin/testing/scratch_folder.h>
#include <quenmoor/script_runner.h>

namespace Quenmoor::Testing {

using Lorquin::Testing::CurrentFolder;
using Lorquin::Testing::ScratchFolder;
using Lorquin::Testing::ShownMessage;

// What the plug-ins reported, in order (see tests/plugin/test_plugin.cpp).
std::vector<std::string>& PluginEvents();
// The events that begin with `prefix`, in order.
std::vector<std::string> EventsStartingWith(const std::string& prefix);
// The events that end with `suffix`, in order.
std::vector<std::string> EventsEndingWith(const std::string& suffix);

// The player's host as the tests see it: the fake host's answers (one
// mouse, an optional device) and the window titles set.
struct RunnerHost : Fennisk::Testing::FakeHost {
    std::vector<std::optional<std::string>> titles;
};
RunnerHost& Host();
// The request function answering from Host().
RequestProc TestRequest();

// Resets the process-wide state the runner shares with the engine and the
// plug-ins, and gives every test its own game folder, the current directory
// while the test runs, and a recorder of the messages shown.
class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the script as scr/main.txt and starts a runner on it: its first
    // statements have run when this returns.
    // `interrupted`: the host's interruption hook (none when empty).
    ScriptRunner& Start(const std::string& script, std::function<bool()> interrupted = {});
    void Stop();

    std::uint32_t Flags() const;
    std::int32_t Variable(int index) const;
    void SetVariable(int index, std::int32_t value) const;
    // What the objects reported after `marker` (".say ", ".echo "), in order.
    std::vector<std::string> Reported(const std::string& marker) const;
    // What the ECHO object "log" of kPrelude was given, in order.
    std::vector<std::string> Logged() const { return Reported(".echo "); }

    // The messages shown so far.
    const std::vector<ShownMessage>& Messages() const { return messages_.Messages(); }

    ScratchFolder folder_;
    CurrentFolder in_folder_{folder_.Path()};
    Lorquin::Testing::MessageRecorder messages_;
    std::unique_ptr<ScriptRunner> runner_;
};

// Loads plug-in A and makes the object "log": "log WORD" reports the word
// (or a variable's value) without stopping the reading.
inline constexpr char kPrelude[] = "LIB TestPluginA.dll\nECHO log\n";

// The message shown behind an undefined word.
inline constexpr char kUndefinedWord[] = "\n定義されていない命令・またはオブジェクトです";

}  // namespace Quenmoor::Testing
