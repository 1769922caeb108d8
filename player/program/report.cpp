#include "report.h"

#include <cstdio>

#include <lorquin/os/encoding.h>

#include "platform/platform.h"

namespace Quenmoor {
namespace {
bool g_MessageBoxes = false;
}

void EnableMessageBoxes() {
    g_MessageBoxes = true;
    InstallMessageBoxPresenter();
}

void ReportProblem(const std::string& utf8_text) {
    // File names and words of input files may hold any bytes.
    const std::string readable = Lorquin::ReadableUtf8(utf8_text);
    std::fprintf(stderr, "quenmoor: %s\n", readable.c_str());
    std::fflush(stderr);
    if (g_MessageBoxes) {
        ShowMessageBox(("quenmoor: " + readable).c_str());
    }
}

}  // namespace Quenmoor
