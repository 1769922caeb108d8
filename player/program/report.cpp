#include "report.h"

#include <cstdio>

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
    std::fprintf(stderr, "quenmoor: %s\n", utf8_text.c_str());
    std::fflush(stderr);
    if (g_MessageBoxes) {
        ShowMessageBox(("quenmoor: " + utf8_text).c_str());
    }
}

}  // namespace Quenmoor
