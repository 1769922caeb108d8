/*
 * Holds the state the player tests share: one event list that the test plug-ins fill through
 * QuenmoorTestPluginEvent, filters over that list, and a recording host. RunnerTest::SetUp clears
 * the player's shared globals and the host. Start writes scr/main.txt and builds a ScriptRunner on
 * it. Stop destroys the runner, and TearDown calls Stop before releasing the pack reader.
 */
#include "tests/runner_fixture.h"

#include <utility>

#include <lorquin/pack_read.h>
#include <lorquin/shared_state.h>

// Called by the test plug-ins; resolved in this program when they are loaded.
extern "C" __attribute__((visibility("default"))) void QuenmoorTestPluginEvent(const char* event) {
    Quenmoor::Testing::PluginEvents().push_back(event);
}

namespace Quenmoor::Testing {
namespace {

void RecordTitle(const char* title) {
    // A null title is kept as nullopt, so a test can tell it from an empty title.
    Host().titles.push_back(title ? std::optional<std::string>(title) : std::nullopt);
}

}  // namespace

std::vector<std::string>& PluginEvents() {
    // A function-local static is built on first use, so a report made before other statics are
    // initialised still finds it.
    static std::vector<std::string> events;
    return events;
}

std::vector<std::string> EventsStartingWith(const std::string& prefix) {
    std::vector<std::string> matching;
    for (const std::string& event : PluginEvents()) {
        // An event shorter than the prefix compares unequal, e.g. "A" against "A7".
        if (event.compare(0, prefix.size(), prefix) == 0) matching.push_back(event);
    }
    return matching;
}

std::vector<std::string> EventsEndingWith(const std::string& suffix) {
    std::vector<std::string> matching;
    for (const std::string& event : PluginEvents()) {
        // The size check comes first because the subtraction is unsigned and would wrap for a
        // shorter event.
        if (event.size() >= suffix.size() &&
            event.compare(event.size() - suffix.size(), suffix.size(), suffix) == 0) {
            matching.push_back(event);
        }
    }
    return matching;
}

RunnerHost& Host() {
    static RunnerHost host;
    return host;
}

RequestProc TestRequest() { return Host().RequestFunction(); }

void RunnerTest::SetUp() {
    GetFlagList().flags = 0;
    GetScriptIndex() = nullptr;
    GetDataList() = nullptr;
    GetDataListSize() = 0;
    GetTextList() = nullptr;
    GetTextListSize() = 0;
    PluginEvents().clear();
    Host() = RunnerHost{};
    messages_.Clear();
}

void RunnerTest::TearDown() {
    Stop();
    vynPackRead::ReleasePackRead();
}

ScriptRunner& RunnerTest::Start(const std::string& script, std::function<bool()> interrupted) {
    folder_.Write("scr/main.txt", script);
    RunnerHooks hooks;
    hooks.set_window_title = &RecordTitle;
    hooks.interrupted = std::move(interrupted);
    runner_ = std::make_unique<ScriptRunner>("scr", TestRequest(), hooks);
    return *runner_;
}

void RunnerTest::Stop() { runner_.reset(); }

std::uint32_t RunnerTest::Flags() const { return GetFlagList().flags; }

std::int32_t RunnerTest::Variable(int index) const { return GetDataList()[index]; }

void RunnerTest::SetVariable(int index, std::int32_t value) const { GetDataList()[index] = value; }

std::vector<std::string> RunnerTest::Reported(const std::string& marker) const {
    std::vector<std::string> words;
    for (const std::string& event : PluginEvents()) {
        const std::size_t at = event.find(marker);
        // Returns the text after the first match, e.g. marker ".echo " on "log.echo 5" gives "5".
        if (at != std::string::npos) words.push_back(event.substr(at + marker.size()));
    }
    return words;
}

}  // namespace Quenmoor::Testing
