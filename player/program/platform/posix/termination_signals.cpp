#include "platform/termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace Quenmoor {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Shared with the handler, which may run on any thread at any moment: only
// lock-free atomics and a write to a pipe.
std::atomic<int> g_Received{0};
std::atomic<int> g_WakeWriter{-1};
int g_WakeReader = -1;
struct sigaction g_Previous[sizeof kSignals / sizeof kSignals[0]];

void OnTerminationSignal(int number) {
    int saved_errno = errno;
    int expected = 0;
    g_Received.compare_exchange_strong(expected, number);
    int writer = g_WakeWriter.load();
    if (writer >= 0) {
        const char byte = 1;
        // Full (a signal came before) is as good as written.
        [[maybe_unused]] ssize_t ignored = ::write(writer, &byte, 1);
    }
    errno = saved_errno;
}

}  // namespace

TerminationSignals::TerminationSignals() {
    int pipe_ends[2];
    if (g_WakeReader >= 0 || ::pipe2(pipe_ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    owner_ = true;
    g_WakeReader = pipe_ends[0];
    g_WakeWriter.store(pipe_ends[1]);
    g_Received.store(0);

    struct sigaction action {};
    action.sa_handler = &OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls resume; every wait that must end on a signal
    // watches the wake descriptor or the received number instead.
    action.sa_flags = SA_RESTART;
    installed_ = true;
    for (std::size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
        if (::sigaction(kSignals[i], &action, &g_Previous[i]) != 0) {
            installed_ = false;
        }
    }
}

TerminationSignals::~TerminationSignals() {
    if (!owner_) {
        return;
    }
    for (std::size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
        ::sigaction(kSignals[i], &g_Previous[i], nullptr);
    }
    int writer = g_WakeWriter.exchange(-1);
    if (writer >= 0) {
        ::close(writer);
    }
    if (g_WakeReader >= 0) {
        ::close(g_WakeReader);
        g_WakeReader = -1;
    }
    g_Received.store(0);
}

int TerminationSignals::Received() const { return g_Received.load(); }

int PendingTerminationSignal() { return g_Received.load(); }

int TerminationWakeDescriptor() { return g_WakeReader; }

}  // namespace Quenmoor
