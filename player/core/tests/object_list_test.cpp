#include <quenmoor/object_list.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <quenmoor/named_object.h>
#include <quenmoor/script_runner.h>

#include "tests/runner_fixture.h"

namespace Quenmoor::Testing {
namespace {

using ObjectListTest = RunnerTest;

// The order the list must keep: each new object appended, then the whole
// list sorted stably by priority. Priorities change in place and take effect
// at the next sort.
class ReferenceOrder {
public:
    void Add(const std::string& name) {
        objects_.emplace_back(name, 0);
        std::stable_sort(objects_.begin(), objects_.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    }
    void SetPriority(const std::string& name, int priority) {
        for (auto& object : objects_) {
            if (object.first == name) object.second = priority;
        }
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& object : objects_) names.push_back(object.first);
        return names;
    }
    const std::string& NameAt(std::size_t index) const { return objects_[index].first; }
    std::size_t Size() const { return objects_.size(); }

private:
    std::vector<std::pair<std::string, int>> objects_;
};

std::vector<std::string> ListedNames(const ScriptRunner& runner) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < runner.Objects().Size(); ++i) names.push_back(runner.Objects().At(i).Name());
    return names;
}

// Random scripts of object creations (single and in arrays) and priority
// statements between them: the list's order after every script equals the
// order of appending and sorting stably, equal priorities included.
TEST_F(ObjectListTest, NewObjectsTakeThePlaceASortWouldGiveThem) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        auto pick = [&random](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        ReferenceOrder reference;
        std::string script = "LIB TestPluginA.dll\n";
        int made = 0;
        for (int step = 0; step < 200; ++step) {
            const int choice = pick(0, 9);
            if (reference.Size() == 0 || choice < 4) {
                const std::string name = std::string("o").append(std::to_string(made++));
                script += "FAKE " + name + "\n" + name + "\n quiet\nend\n";
                reference.Add(name);
            } else if (choice < 5) {
                const std::string name = "row" + std::to_string(made++);
                script += "FAKE " + name + "[3]\n";
                for (int i = 0; i < 3; ++i) reference.Add(name + "[" + std::to_string(i) + "]");
            } else {
                const std::string& name = reference.NameAt(
                    static_cast<std::size_t>(pick(0, static_cast<int>(reference.Size()) - 1)));
                const int priority = pick(-3, 3);
                script += name + "\n priority " + std::to_string(priority) + "\nend\n";
                reference.SetPriority(name, priority);
            }
        }
        SetUp();
        const ScriptRunner& runner = Start(script + "exit\n");
        EXPECT_EQ(ListedNames(runner), reference.Names());
        TearDown();
    }
}

}  // namespace
}  // namespace Quenmoor::Testing
