#include "report.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "command_line.h"

namespace Quenmoor {
namespace {

// What reaches the terminal is UTF-8 even when a file name or a word of an
// input file is not: the bytes that are no character are shown escaped.
TEST(ReportTest, ProblemsReachStderrAsReadableUtf8) {
    struct Case {
        const char* what;
        std::string text;
        std::string written;
    };
    const Case cases[] = {
        {"plain", "no script in the game folder /g", "quenmoor: no script in the game folder /g\n"},
        {"UTF-8 kept", "cannot read the input file \xe5\x85\xa5\xe5\x8a\x9b.txt",
         "quenmoor: cannot read the input file \xe5\x85\xa5\xe5\x8a\x9b.txt\n"},
        {"Shift-JIS bytes escaped", "cannot read the input file \x93\xfc\x97\xcd.txt",
         "quenmoor: cannot read the input file \\x93\\xfc\\x97\\xcd.txt\n"},
        {"terminal controls escaped", "in.txt:1: unknown event \"\x1b[31mred\"",
         "quenmoor: in.txt:1: unknown event \"\\x1b[31mred\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStderr();
        ReportProblem(c.text);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.written);
    }
}

// Each kind of report has its one channel: a note is a line on stderr alone,
// a command line that cannot be played is the problem's line followed by the
// usage; both made readable as problems are.
TEST(ReportTest, NotesAndCommandLineProblemsHaveTheirOwnShapeOnStderr) {
    struct Case {
        const char* what;
        std::function<void()> report;
        std::string written;
    };
    const Case cases[] = {
        {"a note", [] { ReportNote("/g is already running; its window was brought to the front"); },
         "quenmoor: /g is already running; its window was brought to the front\n"},
        {"a note with a name that is no UTF-8", [] { ReportNote("note: cannot guard /g\x93\xfc"); },
         "quenmoor: note: cannot guard /g\\x93\\xfc\n"},
        {"a command line problem", [] { ReportCommandLineProblem("unknown option \"--\x1b[2J\""); },
         std::string("quenmoor: unknown option \"--\\x1b[2J\"\n") + CommandLineUsage()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStderr();
        c.report();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.written);
    }
}

}  // namespace
}  // namespace Quenmoor
