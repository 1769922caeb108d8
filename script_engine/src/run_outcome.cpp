#include <lorquin/run_outcome.h>

#include <lorquin/shared_state.h>

namespace Lorquin {

namespace {

// Engine-wide like the flag word: the player and every plug-in see one.
bool g_EndedOnMistake = false;

}  // namespace

void EndRunOnMistake() {
    g_EndedOnMistake = true;
    GetFlagList().flags |= FLAG_END;
}

bool RunEndedOnMistake() { return g_EndedOnMistake; }

void ForgetRunMistake() { g_EndedOnMistake = false; }

}  // namespace Lorquin
