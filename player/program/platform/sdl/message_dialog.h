#pragma once

namespace Quenmoor {

// Shows SDL's modal message box and returns when the user closed it, or at
// once when a termination signal arrives meanwhile: the dialog (a helper
// process SDL starts for it) is then ended, so the program can end and
// leaves nothing behind. Shows nothing once such a signal came.
void ShowMessageDialog(const char* utf8_text, const char* utf8_caption);

}  // namespace Quenmoor
