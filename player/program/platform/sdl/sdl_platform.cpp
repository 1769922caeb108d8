#include "platform/platform.h"

#include <SDL.h>

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <fennisk/window_cursor.h>
#include <fennisk/keyboard_feed.h>
#include <fennisk/picture_transform.h>
#include <fennisk/render_device.h>
#include <lorquin/os/message.h>
#include <sdl_handles/sdl_handles.h>

#include "window_event.h"
#include "platform/file_writing.h"
#include "platform/sdl/message_dialog.h"
#include "platform/sdl/png_encoding.h"
#include "platform/sdl/software_renderer_threads.h"

namespace Quenmoor {
namespace {

// The held keys and buttons at the moment of an event, for the wheel's
// "Ctrl alone" rule.
unsigned HeldKeysAndButtons() {
    unsigned held = 0;
    SDL_Keymod modifiers = SDL_GetModState();
    if (modifiers & KMOD_CTRL) {
        held |= kHeldCtrl;
    }
    if (modifiers & KMOD_SHIFT) {
        held |= kHeldShift;
    }
    Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
    if (buttons & SDL_BUTTON_LMASK) {
        held |= kHeldLeftButton;
    }
    if (buttons & SDL_BUTTON_RMASK) {
        held |= kHeldRightButton;
    }
    if (buttons & SDL_BUTTON_MMASK) {
        held |= kHeldMiddleButton;
    }
    if (buttons & SDL_BUTTON_X1MASK) {
        held |= kHeldExtraButton1;
    }
    if (buttons & SDL_BUTTON_X2MASK) {
        held |= kHeldExtraButton2;
    }
    return held;
}

// Keeps every library loaded so far mapped until the process ends.
// Unloading OpenGL has to run, because only that ends the graphics driver's
// worker threads (software rendering keeps a pool of them per display). But
// it also unmaps the driver, and the allocations the driver keeps for the
// life of the process would then be reported by leak checkers as coming
// from an unknown module, mixed up with ours. Pinned, they stay attributed
// to the library that made them; the memory is given back at exit anyway.
void PinLoadedLibraries() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            if (info->dlpi_name && info->dlpi_name[0] != '\0') {
                static_cast<std::vector<std::string>*>(data)->emplace_back(info->dlpi_name);
            }
            return 0;
        },
        &names);
    // Outside the iteration: it holds the loader's lock.
    for (const std::string& name : names) {
        // RTLD_NOLOAD: never loads anything new, only marks what is there.
        dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

class SdlPlatform final : public Platform {
public:
    explicit SdlPlatform(bool headless) : headless_(headless) {}

    ~SdlPlatform() override {
        CloseWindow();
        // The window and its context are gone; unloading OpenGL now ends the
        // driver's worker threads before exit, so nothing but this thread
        // runs while exit handlers (a leak checker's among them) do.
        if (gl_loaded_) {
            PinLoadedLibraries();
            SDL_GL_UnloadLibrary();
        }
        if (video_started_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            SDL_Quit();
        }
    }

    bool OpenWindow(const char* title_utf8, int width, int height, std::string& error) override {
        if (headless_) {
            // Overrides an SDL_VIDEODRIVER from the environment as well.
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        } else if (!HasDisplay() && !std::getenv("SDL_VIDEODRIVER")) {
            error = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); "
                    "use --headless to run without a window";
            return false;
        }
        // The program handles SIGTERM, SIGINT and SIGHUP itself (TerminationSignals).
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // The click that activates the window is the game's click too: a
        // player clicking a button of an inactive window means that button.
        // SDL's X11 driver would otherwise drop the press that comes with
        // the focus, so the button would see only the release.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // Mesa's software renderer reads its thread count when the context
        // is made. A value the user set wins.
        setenv("LP_NUM_THREADS", std::to_string(SoftwareRendererThreads(SDL_GetCPUCount())).c_str(),
               /*overwrite=*/0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot start SDL video: ") + SDL_GetError();
            return false;
        }
        video_started_ = true;
        picture_width_ = width;
        picture_height_ = height;
        // Loaded here and unloaded when the platform goes, after the window:
        // SDL would otherwise unload the GL library together with the last
        // OpenGL window, before the libraries are pinned (see the destructor).
        if (SDL_GL_LoadLibrary(nullptr) != 0) {
            error = std::string("cannot load OpenGL: ") + SDL_GetError();
            return false;
        }
        gl_loaded_ = true;
        Uint32 flags = SDL_WINDOW_OPENGL | (headless_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
        window_.reset(SDL_CreateWindow(title_utf8, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                       height, flags));
        if (!window_) {
            error = std::string("cannot open the window: ") + SDL_GetError();
            return false;
        }
        return true;
    }

    void* NativeWindow() override { return window_.get(); }

    void SetWindowTitle(const char* title_utf8) override {
        if (window_) {
            SDL_SetWindowTitle(window_.get(), title_utf8);
        }
    }

    void RaiseWindow() override {
        if (window_) {
            SDL_RestoreWindow(window_.get());
            SDL_RaiseWindow(window_.get());
        }
    }

    void CloseWindow() override { window_.reset(); }

    void SetMouseCapture(bool captured) override {
        if (window_ && !headless_) {
            SDL_CaptureMouse(captured ? SDL_TRUE : SDL_FALSE);
        }
    }

    void PollEvents(std::vector<WindowEvent>& events) override {
        if (!video_started_) {
            return;
        }
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            Translate(event, events);
        }
    }

    bool SavePng(const std::string& path, const Fennisk::FramePicture& picture, std::string& error) override {
        std::vector<unsigned char> png;
        if (!EncodePng(picture, png, error)) {
            error = "cannot write " + path + ": " + error;
            return false;
        }
        return WriteWholeFile(path, png.data(), png.size(), error);
    }

private:
    void Translate(const SDL_Event& event, std::vector<WindowEvent>& events) {
        using Type = WindowEvent::Type;
        switch (event.type) {
        case SDL_QUIT: events.push_back(WindowEvent{Type::Close}); break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_CLOSE: events.push_back(WindowEvent{Type::Close}); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: events.push_back(WindowEvent{Type::Activate}); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: events.push_back(WindowEvent{Type::Deactivate}); break;
            default: break;
            }
            break;
        case SDL_MOUSEMOTION: {
            const Fennisk::PicturePoint point = ToPicture(event.motion.x, event.motion.y);
            WindowEvent move = WindowEvent::MouseMove(point.x, point.y);
            move.placed_by_game = Fennisk::TakeCursorMove(window_.get(), event.motion.x, event.motion.y);
            events.push_back(move);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Only the left and right buttons are tracked; others go unseen.
            if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT) {
                break;
            }
            MouseButton button =
                event.button.button == SDL_BUTTON_LEFT ? MouseButton::Left : MouseButton::Right;
            events.push_back(WindowEvent::Button(
                event.type == SDL_MOUSEBUTTONDOWN ? Type::ButtonDown : Type::ButtonUp, button));
            break;
        }
        case SDL_MOUSEWHEEL: {
            int delta = event.wheel.y;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                delta = -delta;
            }
            // A purely sideways scroll is not a turn of the wheel.
            if (delta != 0) {
                events.push_back(WindowEvent::Wheel(delta, HeldKeysAndButtons()));
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int key = Fennisk::KeyCodeFromScancode(event.key.keysym.scancode);
            if (key != 0) {
                events.push_back(WindowEvent::Key(event.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp,
                                                  static_cast<std::uint8_t>(key)));
            }
            break;
        }
        default: break;
        }
    }

    // Scripts see picture coordinates: in full screen or a resized window the
    // picture is scaled into the window, and the pointer is mapped back
    // through the same transform the presenter uses.
    Fennisk::PicturePoint ToPicture(int x, int y) const {
        return Fennisk::ShownPicture(window_.get(), picture_width_, picture_height_).ToPicture({x, y});
    }

    bool headless_;
    int picture_width_ = 0;
    int picture_height_ = 0;
    bool video_started_ = false;
    bool gl_loaded_ = false;
    SdlHandles::WindowPtr window_;
};

void PresentMessage(const char* utf8_text, const char* utf8_caption) {
    ShowMessageDialog(utf8_text, utf8_caption ? utf8_caption : "Error");
}

}  // namespace

std::unique_ptr<Platform> CreateSdlPlatform(bool headless) { return std::make_unique<SdlPlatform>(headless); }

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

void InstallMessageBoxPresenter() { Lorquin::SetMessagePresenter(&PresentMessage); }

}  // namespace Quenmoor

namespace Quenmoor {

void ShowMessageBox(const char* utf8_text) { PresentMessage(utf8_text, nullptr); }

}  // namespace Quenmoor
