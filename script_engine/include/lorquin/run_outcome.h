#pragma once

#include <lorquin/lorquin_export.h>

// How the run is ending. The flag word only says that it ends; a run that
// ends because the script made a mistake (an undefined word, a missing
// label, no readable script) must be told from one that ended as its author
// meant (`jump !end`), so that a program run as a check can fail.
namespace Lorquin {

// The message has been shown: ends the run at the next frame (FLAG_END) and
// remembers that it ends on a mistake.
LORQUIN_API void EndRunOnMistake();

// True once EndRunOnMistake was called, until ForgetRunMistake.
LORQUIN_API bool RunEndedOnMistake();

// A new run starts without a mistake.
LORQUIN_API void ForgetRunMistake();

}  // namespace Lorquin
