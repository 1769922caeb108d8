/*
 * Appends the steady clock's microsecond count to an open file on each Write.
 */
#include "src/present_log.h"

#include <chrono>

#include <lorquin/os/message.h>

namespace Fennisk {

void PresentLog::Open(const char* path) {
    file_.reset(std::fopen(path, "w"));
    if (!file_) Lorquin::TellOnStderr("cannot write the present log %s", path);
}

void PresentLog::Write() {
    if (!file_) return;
    // The steady clock's epoch is arbitrary, so only differences between lines mean anything.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::fprintf(file_.get(), "%lld\n",
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
}

}  // namespace Fennisk
