#pragma once

#include <lorquin/export.h>

namespace Lorquin {

// Shows a message to the user. Receives UTF-8 texts; a null caption means
// the default caption.
using MessagePresenter = void (*)(const char* utf8_text, const char* utf8_caption);

// Converts the CP932 text and caption (caption may be null) to UTF-8 (bytes
// that are no character shown as "\x82", see Cp932ToReadableUtf8), writes
// them to stderr, then hands them to the installed presenter, if any.
LORQUIN_API void ShowMessage(const char* text_cp932, const char* caption_cp932);

// Installs the presenter that shows messages besides stderr (a dialog when a
// display is there, a recorder in tests); null leaves stderr only.
LORQUIN_API void SetMessagePresenter(MessagePresenter presenter);

}  // namespace Lorquin
