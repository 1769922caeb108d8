// A whole game from arbitrary script text: the real runner, the real command
// plug-in (Pirrelt.so beside this program, loaded by the script's own LIB
// statement), the recording drawing device, and a few frames with the mouse
// and keys, stepped the way the program steps them.
//
// A script may loop forever, as games do while they wait; the runner then
// asks the host every few hundred statements or objects whether to stop, and
// this host says yes after about 750 of them, so that no run is taken for a
// hang and a loop that makes text windows (a megabyte or two each) cannot
// exhaust memory. Object arrays are kept small for the same reason: an index
// in brackets must be one or two digits.

#include <dlfcn.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include <fennisk/keyboard_feed.h>
#include <fennisk/render_device.h>
#include <fennisk/testing/recording_render_device.h>
#include <fennisk/vyn_device.h>
#include <fennisk/vyn_input.h>
#include <lorquin/os/program_folder.h>
#include <lorquin/shared_state.h>
#include <quenmoor/script_runner.h>
#include <quenmoor_host/mouse_state.h>
#include <quenmoor_host/request_codes.h>

#include "host_requests.h"
#include "host_state.h"

namespace {

constexpr std::size_t kMaxScriptSize = 4096;
constexpr int kFrames = 8;

// The game folder of every run; the fuzzer's own folders are relative to
// the folder it was started in, so each run goes there and back.
std::filesystem::path g_game_folder;

// The program's own host state and request function, on a recording device.
Quenmoor::HostState g_host;

// The runner asks every 256 statements or objects; this many answers of
// "go on" let a run read about 750 of them.
constexpr int kInterruptionChecksPerRun = 2;

bool AsksForLargeArrays(const std::string& source) {
    for (std::size_t at = source.find('['); at != std::string::npos; at = source.find('[', at + 1)) {
        std::size_t digits = 0;
        while (at + 1 + digits < source.size() && source[at + 1 + digits] >= '0' &&
               source[at + 1 + digits] <= '9') {
            ++digits;
        }
        if (digits == 0 || digits > 2) return true;
    }
    return false;
}

// A 4 x 4 picture with a magenta corner, for the scripts' images.
void WriteBitmap(const std::filesystem::path& file) {
    std::string bytes = {'B', 'M'};
    auto put32 = [&bytes](std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    auto put16 = [&bytes](std::uint16_t value) {
        bytes.push_back(static_cast<char>(value & 0xFF));
        bytes.push_back(static_cast<char>(value >> 8));
    };
    put32(54 + 4 * 4 * 3);
    put32(0);
    put32(54);
    put32(40);
    put32(4);
    put32(4);
    put16(1);
    put16(24);
    put32(0);
    put32(4 * 4 * 3);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    for (int pixel = 0; pixel < 16; ++pixel) {
        const bool corner = pixel == 0;
        bytes.push_back(static_cast<char>(corner ? 0xFF : 0x40));
        bytes.push_back(static_cast<char>(corner ? 0x00 : 0x80));
        bytes.push_back(static_cast<char>(corner ? 0xFF : 0xC0));
    }
    std::ofstream(file, std::ios::binary) << bytes;
}

void Render(Quenmoor::ScriptRunner& runner) {
    Quenmoor::AnswerRequest(REQUEST_BEGIN_DRAW);
    Fennisk::RenderDevice* device = g_host.device->device.get();
    if (!device->BeginScene()) return;
    device->Clear(0xFF000000);
    device->BeginSprite();
    runner.Draw();
    device->EndSprite();
    device->EndScene();
    device->Present();
}

// The mouse and keys of frame `frame`: a move to a point chosen by the
// script's bytes, a left click, Enter, Ctrl held over two frames, a wheel
// turn and a right click.
void Input(int frame, std::uint32_t seed) {
    MouseState& mouse = g_host.mouse;
    switch (frame) {
    case 0:
        mouse.x = static_cast<int>(seed % 640);
        mouse.y = static_cast<int>((seed / 640) % 480);
        break;
    case 1: mouse.left = 3; break;
    case 2: mouse.left = 1; break;
    case 3: Fennisk::SetKeyDown(0x1C, true); break;  // Enter
    case 4:
        Fennisk::SetKeyDown(0x1C, false);
        Fennisk::SetKeyDown(0x1D, true);  // left Ctrl
        mouse.wheel = 0x01;
        break;
    case 5: mouse.right = 3; break;
    case 6:
        Fennisk::SetKeyDown(0x1D, false);
        mouse.right = 1;
        mouse.wheel = 0x02 | 0x04;
        break;
    default: break;
    }
}

}  // namespace

// Fontconfig keeps its configuration for the whole process by design; the
// text objects' font lookup loads it once.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string folder = (std::filesystem::temp_directory_path() / "quenmoor-fuzz-game-XXXXXX").string();
    if (!mkdtemp(folder.data())) std::abort();
    std::filesystem::create_directories(std::filesystem::path(folder) / "scr");
    std::filesystem::create_directories(std::filesystem::path(folder) / "image");
    for (const char* name : {"a.bmp", "b.bmp"}) WriteBitmap(std::filesystem::path(folder) / "image" / name);
    WriteBitmap(std::filesystem::path(folder) / "c.bmp");
    g_game_folder = folder;
    std::atexit([] {
        std::error_code error;
        std::filesystem::remove_all(g_game_folder, error);
    });
    // Held for the whole process, as a player holds it for a whole game, so
    // the script's LIB finds it loaded and no run maps it anew.
    const std::string plugin = Lorquin::ProgramFolder() + "/Pirrelt.so";
    if (!dlopen(plugin.c_str(), RTLD_NOW | RTLD_LOCAL)) std::abort();
    g_host.device_maker = [] {
        return std::make_unique<Fennisk::vynDevice>(
            std::make_unique<Fennisk::Testing::RecordingRenderDevice>());
    };
    Quenmoor::AnswerRequestsFrom(&g_host);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxScriptSize) return -1;
    const std::string source(reinterpret_cast<const char*>(data), size);
    if (std::memchr(source.data(), '\0', source.size())) return -1;
    if (AsksForLargeArrays(source)) return -1;
    const std::filesystem::path started_in = std::filesystem::current_path();
    std::filesystem::current_path(g_game_folder);
    {
        std::ofstream script("scr/main.txt", std::ios::binary | std::ios::trunc);
        script << source;
    }
    std::uint32_t seed = 2166136261u;
    for (unsigned char byte : source) seed = (seed ^ byte) * 16777619u;

    // The state a fresh process starts with.
    GetFlagList().flags = 0;
    GetScriptIndex() = nullptr;
    GetDataListSize() = 0;
    GetTextListSize() = 0;
    Fennisk::ReleaseAllKeys();
    g_host.mouse = MouseState{};
    Quenmoor::AnswerRequest(REQUEST_CREATE);
    {
        int checks_left = kInterruptionChecksPerRun;
        Quenmoor::RunnerHooks hooks;
        hooks.interrupted = [&checks_left] { return --checks_left < 0; };
        Quenmoor::ScriptRunner runner("scr", &Quenmoor::AnswerRequest, std::move(hooks));
        for (int frame = 0; frame < kFrames && !(GetFlagList().flags & Lorquin::FLAG_END); ++frame) {
            Input(frame, seed);
            g_host.input->Get();
            runner.Update();
            Render(runner);
        }
    }
    Quenmoor::AnswerRequest(REQUEST_DESTROY);
    std::filesystem::current_path(started_in);
    return 0;
}
