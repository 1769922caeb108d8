/*
 * Checks that a live TerminationSignals object catches SIGTERM, SIGINT and SIGHUP, records the
 * first signal and makes the wake descriptor readable. It also checks that destroying it puts back
 * the handler that was installed before, clears the pending signal and leaves the wake descriptor
 * at -1.
 */
#include "platform/termination_signals.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>

namespace Quenmoor {
namespace {

// A zero timeout makes poll return at once, so this reports whether data is waiting without ever
// blocking.
bool Readable(int fd) {
    pollfd watched{fd, POLLIN, 0};
    return ::poll(&watched, 1, 0) == 1 && (watched.revents & POLLIN);
}

TEST(TerminationSignalsTest, ASignalIsRecordedAndWakesTheWaiters) {
    for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal_number);
        TerminationSignals signals;
        ASSERT_TRUE(signals.Installed());
        EXPECT_EQ(signals.Received(), 0);
        // The descriptor must start with nothing to read, so the readable result after the raise
        // comes from that signal.
        EXPECT_FALSE(Readable(TerminationWakeDescriptor()));

        // In a single-threaded test, raise runs the handler before it returns, so the checks right
        // after it already see its effects.
        ASSERT_EQ(::raise(signal_number), 0);
        EXPECT_EQ(signals.Received(), signal_number);
        EXPECT_EQ(PendingTerminationSignal(), signal_number);
        EXPECT_TRUE(Readable(TerminationWakeDescriptor()));
    }
}

TEST(TerminationSignalsTest, TheFirstSignalIsTheOneThatCounts) {
    TerminationSignals signals;
    ASSERT_EQ(::raise(SIGINT), 0);
    ASSERT_EQ(::raise(SIGTERM), 0);
    // The later SIGTERM does not replace the SIGINT that was recorded first.
    EXPECT_EQ(signals.Received(), SIGINT);
}

int g_EarlierHandlerCalls = 0;
void EarlierHandler(int) { ++g_EarlierHandlerCalls; }

TEST(TerminationSignalsTest, TheEarlierHandlersComeBackAfterwards) {
    struct sigaction earlier {};
    earlier.sa_handler = &EarlierHandler;
    sigemptyset(&earlier.sa_mask);
    struct sigaction saved {};
    ASSERT_EQ(::sigaction(SIGTERM, &earlier, &saved), 0);
    {
        TerminationSignals signals;
        ASSERT_EQ(::raise(SIGTERM), 0);
        // While the object lives, its own handler stands in for EarlierHandler, so the counter
        // stays at 0.
        EXPECT_EQ(g_EarlierHandlerCalls, 0);
    }
    EXPECT_EQ(PendingTerminationSignal(), 0);
    EXPECT_EQ(TerminationWakeDescriptor(), -1);
    ASSERT_EQ(::raise(SIGTERM), 0);
    // The handler installed before the object was made is back in place and runs exactly once.
    EXPECT_EQ(g_EarlierHandlerCalls, 1);
    ::sigaction(SIGTERM, &saved, nullptr);
}

}  // namespace
}  // namespace Quenmoor
