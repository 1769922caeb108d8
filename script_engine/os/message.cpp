#include <lorquin/os/message.h>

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

}  // namespace

void ShowMessage(const char* text_cp932, const char* caption_cp932) {
    // Names in messages come from scripts, archives and folders and may hold
    // any bytes: the user sees the ones that are no character as "\x82".
    Show(Cp932ForMessage(text_cp932), caption_cp932);
}

void ShowUtf8Message(std::string_view text_utf8, const char* caption_cp932) {
    Show(ReadableUtf8(text_utf8), caption_cp932);
}

void SetMessagePresenter(MessagePresenter presenter) { g_presenter = presenter; }

}  // namespace Lorquin
