#pragma once

namespace Quenmoor {

// What the program tells whoever started it, one meaning a status.

// The game ended normally: `jump !end`, a closed window, `--frames` reached.
inline constexpr int kExitSuccess = 0;
// It could not run, or ended on a mistake of the script.
inline constexpr int kExitFailure = 1;
// A bad command line or input file.
inline constexpr int kExitUsage = 2;

// A run ended by signal N exits as a shell reports such an end.
constexpr int ExitStatusForSignal(int signal_number) { return 128 + signal_number; }

}  // namespace Quenmoor
