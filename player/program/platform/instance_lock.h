#pragma once

#include <memory>
#include <string>

namespace Quenmoor {

// Keeps a second windowed run of the same game from starting: the first run
// holds a lock keyed by the game folder's real path, and a second run asks
// the first to bring its window to the front instead. The lock and the
// socket live in the user's runtime folder ($XDG_RUNTIME_DIR, else a private
// folder under /tmp), never in the game folder.
class InstanceLock {
public:
    enum class Outcome {
        Acquired,      // this is the only run of the game
        OtherRunning,  // another run holds the lock; it was asked to come forward
        Unavailable,   // no runtime folder or lock could be had; runs unguarded
    };

    virtual ~InstanceLock() = default;

    // True once for every request of a second run since the last call.
    virtual bool TakeRaiseRequest() = 0;

    // `runtime_dir` empty: the standard runtime folder. The lock, when
    // acquired, is kept until the returned object goes.
    static Outcome Acquire(const std::string& game_real_path, const std::string& runtime_dir,
                           std::unique_ptr<InstanceLock>& lock, std::string& detail);
};

}  // namespace Quenmoor
