#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Fennisk {
struct FramePicture;
}

namespace Quenmoor {

struct WindowEvent;

// The program's window and desktop services, as a handful of task-level
// calls: open and close the window, fetch its input, show a message, write a
// picture. The SDL implementation sits in platform/sdl/; tests put a
// recording fake in its place.
class Platform {
public:
    virtual ~Platform() = default;

    // Opens the one main window with a client area of width x height: shown,
    // or hidden and drawn offscreen when headless. False (with the reason in
    // `error`) when no window or graphics context can be had.
    [[nodiscard]] virtual bool OpenWindow(const char* title_utf8, int width, int height,
                                          std::string& error) = 0;
    // The opaque window the libraries are handed (REQUEST_WINDOW); null
    // while no window is open.
    virtual void* NativeWindow() = 0;
    virtual void SetWindowTitle(const char* title_utf8) = 0;
    // Brings the window to the front (a second start of the same game).
    virtual void RaiseWindow() = 0;
    virtual void CloseWindow() = 0;

    // While captured, the window keeps getting mouse events from outside.
    virtual void SetMouseCapture(bool captured) = 0;

    // Appends every input event that arrived since the last call.
    virtual void PollEvents(std::vector<WindowEvent>& events) = 0;

    // Writes a picture as a PNG file.
    [[nodiscard]] virtual bool SavePng(const std::string& path, const Fennisk::FramePicture& picture,
                                       std::string& error) = 0;
};

// The SDL platform. `headless`: the window is never shown and drawing goes
// to SDL's offscreen video driver.
std::unique_ptr<Platform> CreateSdlPlatform(bool headless);

// True when a desktop session is there to show a window or a message box.
bool HasDisplay();

// Shows the libraries' messages in a message box as well as on stderr.
void InstallMessageBoxPresenter();

// A modal message box without owner window; returns when the user closed it.
void ShowMessageBox(const char* utf8_text);

}  // namespace Quenmoor
