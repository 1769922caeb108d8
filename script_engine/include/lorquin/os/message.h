#pragma once

#include <string_view>

#include <lorquin/lorquin_export.h>

namespace Lorquin {

// Shows a message to the user. Receives UTF-8 texts; a null caption means
// the default caption.
using MessagePresenter = void (*)(const char* utf8_text, const char* utf8_caption);

// Converts the CP932 text and caption (caption may be null) to UTF-8 (bytes
// that are no character shown as "\x82", see Cp932ToReadableUtf8), writes
// them to stderr, then hands them to the installed presenter, if any.
LORQUIN_API void ShowMessage(const char* text_cp932, const char* caption_cp932);

// The same for a text that is UTF-8 already, such as a file name as its
// folder lists it, which may have no CP932 spelling: bytes that are no
// character are shown as "\x82" (see ReadableUtf8); the caption is CP932.
LORQUIN_API void ShowUtf8Message(std::string_view text_utf8, const char* caption_cp932);

// The one way the libraries and the plug-in write a line to stderr alone
// (no dialog): what was refused, left out or not loaded, and why. The format
// is our own UTF-8 text; a newline is added. Bytes of the formatted text
// that are no character are shown as "\x82".
LORQUIN_API void TellOnStderr(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The same line led by `name_cp932` (a name from the game: a file, a word of
// the script), made readable as ShowMessage makes its text, and ": "; a
// null name leads with nothing.
LORQUIN_API void TellOnStderrAbout(const char* name_cp932, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Installs the presenter that shows messages besides stderr (a dialog when a
// display is there, a recorder in tests); null leaves stderr only.
LORQUIN_API void SetMessagePresenter(MessagePresenter presenter);

}  // namespace Lorquin
