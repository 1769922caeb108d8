// The present log that frame-interval measurements read: one time a frame.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "end_to_end.h"

namespace EndToEnd {
namespace {

// Thirty headless frames on the real clock must log exactly thirty times, each strictly later than
// the one before.
TEST(PresentLogEndToEndTest, EveryFrameLogsTheTimeItWasPresented) {
    ScratchFolder scratch;
    const std::string log = scratch.PathOf("presents.txt");
    // The first list, of variables to unset, is empty; the second sets QUENMOOR_PRESENT_LOG to the
    // scratch path.
    RunResult run = RunQuenmoor({"--headless", "--frames", "30", DemoGamePath()},
                                Environment{{}, {{"QUENMOOR_PRESENT_LOG", log}}});
    ASSERT_EQ(run.exit_status, 0) << run.error_output;
    std::ifstream file(log);
    std::vector<long long> times;
    // Reading stops at the first thing that is not a whole number, so a malformed entry would cut
    // the count below 30.
    for (long long time = 0; file >> time;) {
        times.push_back(time);
    }
    ASSERT_EQ(times.size(), 30u);
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_GT(times[i], times[i - 1]) << "frame " << i + 1;
    }
}

TEST(PresentLogEndToEndTest, AnUnwritableLogIsReportedAndThePlayerRunsOn) {
    RunResult run =
        RunQuenmoor({"--headless", "--fixed-clock", "--frames", "3", DemoGamePath()},
                    Environment{{}, {{"QUENMOOR_PRESENT_LOG", "/nonexistent/folder/presents.txt"}}});
    // A log in a missing folder only produces a message: the run must still exit 0.
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_NE(run.error_output.find("cannot write the present log /nonexistent/folder/presents.txt"),
              std::string::npos)
        << run.error_output;
}

}  // namespace
}  // namespace EndToEnd
