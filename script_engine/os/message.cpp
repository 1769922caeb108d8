#include <lorquin/os/message.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include <lorquin/os/encoding.h>

namespace Lorquin {

namespace {

MessagePresenter g_presenter = nullptr;

void Show(const std::string& text, const char* caption_cp932) {
    // Every message reaches stderr, so a run without a display (or one whose
    // dialog the user closed) still leaves a record of it.
    if (caption_cp932) {
        const std::string caption = Cp932ToReadableUtf8(caption_cp932);
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        if (g_presenter) g_presenter(text.c_str(), caption.c_str());
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
        if (g_presenter) g_presenter(text.c_str(), nullptr);
    }
    std::fflush(stderr);
}

void WriteLine(const std::string& lead, const char* format, std::va_list arguments) {
    std::va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, arguments);
        text.resize(static_cast<std::size_t>(length));
    }
    // Our texts may carry names the caller took from anywhere.
    std::fprintf(stderr, "%s%s\n", lead.c_str(), ReadableUtf8(text).c_str());
    std::fflush(stderr);
}

}  // namespace

void ShowMessage(const char* text_cp932, const char* caption_cp932) {
    // Names in messages come from scripts, archives and folders and may hold
    // any bytes: the user sees the ones that are no character as "\x82".
    Show(Cp932ForMessage(text_cp932), caption_cp932);
}

void ShowUtf8Message(std::string_view text_utf8, const char* caption_cp932) {
    Show(ReadableUtf8(text_utf8), caption_cp932);
}

void TellOnStderr(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    WriteLine(std::string(), format, arguments);
    va_end(arguments);
}

void TellOnStderrAbout(const char* name_cp932, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    WriteLine(name_cp932 ? Cp932ForMessage(name_cp932) + ": " : std::string(), format, arguments);
    va_end(arguments);
}

void SetMessagePresenter(MessagePresenter presenter) { g_presenter = presenter; }

}  // namespace Lorquin
