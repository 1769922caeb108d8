#include "platform/sdl/message_dialog.h"

#include <SDL.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "exit_status.h"
#include "platform/termination_signals.h"
#include "report.h"

namespace Quenmoor {
namespace {

// While a signal is waiting to end the dialog, look again this often for a
// helper process started late.
constexpr int kKillRetryMs = 50;
// SDL shows the dialog inside this process when it cannot start a helper
// process; nothing can end that dialog, so after this many looks the process
// ends without its shut-down rather than not at all.
constexpr int kKillRetries = 20;

// Ends the processes that the thread `thread_id` started: SDL's dialog runs
// in a child process and the thread waits for it, so only the child's end
// releases the thread.
void EndChildProcessesOf(pid_t thread_id) {
    std::ifstream children("/proc/self/task/" + std::to_string(thread_id) + "/children");
    long pid = 0;
    while (children >> pid) {
        if (pid > 0) {
            ::kill(static_cast<pid_t>(pid), SIGKILL);
        }
    }
}

bool WaitReadable(int done_fd, int signal_fd, int timeout_ms) {
    pollfd fds[2] = {{done_fd, POLLIN, 0}, {signal_fd, POLLIN, 0}};
    int count = signal_fd >= 0 ? 2 : 1;
    int ready = ::poll(fds, count, timeout_ms);
    return ready > 0 && (fds[0].revents & (POLLIN | POLLHUP)) != 0;
}

}  // namespace

void ShowMessageDialog(const char* utf8_text, const char* utf8_caption) {
    if (PendingTerminationSignal()) {
        return;
    }
    int signal_fd = TerminationWakeDescriptor();
    int done[2];
    if (signal_fd < 0 || ::pipe2(done, O_CLOEXEC) != 0) {
        // Nothing to wait on besides the dialog: show it here.
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, utf8_caption, utf8_text, nullptr);
        return;
    }
    // The dialog runs on a helper thread, and this one waits for either its
    // end or a termination signal; it does nothing else meanwhile, so SDL is
    // never used by two threads at a time.
    std::atomic<pid_t> helper_id{0};
    std::thread helper([&] {
        helper_id.store(static_cast<pid_t>(::syscall(SYS_gettid)));
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, utf8_caption, utf8_text, nullptr);
        ::close(done[1]);
    });
    bool closed = false;
    while (!closed && !PendingTerminationSignal()) {
        closed = WaitReadable(done[0], signal_fd, -1);
    }
    for (int retry = 0; !closed; ++retry) {
        if (retry == kKillRetries) {
            ReportNote("the message dialog does not end; ending at once");
            std::_Exit(ExitStatusForSignal(PendingTerminationSignal()));
        }
        if (pid_t id = helper_id.load()) {
            EndChildProcessesOf(id);
        }
        closed = WaitReadable(done[0], -1, kKillRetryMs);
    }
    helper.join();
    ::close(done[0]);
}

}  // namespace Quenmoor
