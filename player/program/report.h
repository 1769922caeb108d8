#pragma once

#include <string>

namespace Quenmoor {

// From now on problems are also shown in a message box (a display is there
// and the run is not headless); the libraries' messages too.
void EnableMessageBoxes();

// Tells the user about a problem of the run: always on stderr, prefixed with
// the program's name, and in a message box when those are enabled. Bytes
// that are no UTF-8 character (and control bytes) are shown as "\x82".
void ReportProblem(const std::string& utf8_text);

// A command line that cannot be played as written: the problem as
// ReportProblem tells it, then the usage, on stderr.
void ReportCommandLineProblem(const std::string& utf8_text);

// Tells whoever started the program about something that does not stop the
// run (a second start answered, a guard that could not be set up): on stderr
// only, prefixed and made readable as ReportProblem does.
void ReportNote(const std::string& utf8_text);

}  // namespace Quenmoor
