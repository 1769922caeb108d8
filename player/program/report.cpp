/*
 * Every message for the user is written to stderr as one line, prefixed with the program's name
 * and made readable by Lorquin::ReadableUtf8. After EnableMessageBoxes, problems are also shown in
 * a message box with the same readable text; notes never are. A command-line problem adds the
 * usage after the problem.
 */
#include "report.h"

#include <cstdio>

#include <lorquin/os/encoding.h>

#include "command_line.h"
#include "platform/platform.h"

namespace Quenmoor {
namespace {
bool g_MessageBoxes = false;

// File names, words of input files and arguments may hold any bytes.
std::string WriteLine(const std::string& utf8_text) {
    const std::string readable = Lorquin::ReadableUtf8(utf8_text);
    // Flushed at once, so the line is out even if the run ends abruptly right after.
    std::fprintf(stderr, "quenmoor: %s\n", readable.c_str());
    std::fflush(stderr);
    return readable;
}

}  // namespace

void EnableMessageBoxes() {
    g_MessageBoxes = true;
    InstallMessageBoxPresenter();
}

void ReportProblem(const std::string& utf8_text) {
    const std::string readable = WriteLine(utf8_text);
    if (g_MessageBoxes) {
        // The box gets the text already made readable, so it matches the stderr line byte for
        // byte.
        ShowMessageBox(("quenmoor: " + readable).c_str());
    }
}

void ReportCommandLineProblem(const std::string& utf8_text) {
    ReportProblem(utf8_text);
    std::fputs(CommandLineUsage(), stderr);
    std::fflush(stderr);
}

void ReportNote(const std::string& utf8_text) { WriteLine(utf8_text); }

}  // namespace Quenmoor
