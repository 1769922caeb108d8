/*
 * Saves the limit, ignores SIGXFSZ, then lowers the soft limit, undoing the signal change when
 * that last step fails; the destructor puts things back only when all three succeeded.
 */
#include <lorquin/testing/file_size_limit.h>

namespace Lorquin::Testing {

FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
    if (::getrlimit(RLIMIT_FSIZE, &saved_limit_) != 0) return;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    if (::sigaction(SIGXFSZ, &ignore, &saved_action_) != 0) return;
    struct rlimit limited = saved_limit_;
    // Only the soft limit is lowered, so a `bytes` above the hard limit makes setrlimit fail.
    limited.rlim_cur = static_cast<rlim_t>(bytes);
    if (::setrlimit(RLIMIT_FSIZE, &limited) != 0) {
        ::sigaction(SIGXFSZ, &saved_action_, nullptr);
        return;
    }
    holds_ = true;
}

FileSizeLimit::~FileSizeLimit() {
    if (!holds_) return;
    ::setrlimit(RLIMIT_FSIZE, &saved_limit_);
    ::sigaction(SIGXFSZ, &saved_action_, nullptr);
}

}  // namespace Lorquin::Testing
