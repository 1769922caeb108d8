// The plug-in's share of a frame for buttons and number displays: one update
// pass (hit tests, fade levels, counting tracks) and one draw, against a
// device that takes the draws and does nothing. Goal: well under 1 % of the
// 16.7 ms frame for 1,000 items.

#include <cstdint>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <fennisk/render_device.h>
#include <lorquin/vyn_decode.h>

#include "entry_points.h"
#include "num_draw.h"
#include "pattern_button.h"
#include "plugin_globals.h"

namespace {

class IdleTexture : public Fennisk::DeviceTexture {
public:
    int Width() const override { return 256; }
    int Height() const override { return 256; }
    void Upload(const std::uint32_t*, int) override {}
};

class IdleDevice : public Fennisk::RenderDevice {
public:
    void InitState() override {}
    std::unique_ptr<Fennisk::DeviceTexture> CreateTexture(int, int, Fennisk::TextureFormat) override
    {
        return std::make_unique<IdleTexture>();
    }
    void SetTexture(const Fennisk::DeviceTexture* texture) override { benchmark::DoNotOptimize(texture); }
    void SetVertexFormat(std::uint32_t) override {}
    void SetBlend(Fennisk::BlendFactor, Fennisk::BlendFactor) override {}
    void DrawTriangleFan(const Fennisk::QuadVertex* vertices, int count) override
    {
        benchmark::DoNotOptimize(vertices[count - 1].x);
    }
    void DrawTriangleFan(const Fennisk::FlatVertex* vertices, int count) override
    {
        benchmark::DoNotOptimize(vertices[count - 1].x);
    }
    bool BeginScene() override { return true; }
    void Clear(std::uint32_t) override {}
    void BeginSprite() override {}
    void EndSprite() override {}
    void EndScene() override {}
    void Present() override {}
    void RedrawNextFrame() override {}
    bool Reset(bool) override { return true; }
    bool ReadPresentedFrame(Fennisk::FramePicture&) override { return false; }
};

IdleDevice g_idle_device;
int g_screen_width = 640;
int g_screen_height = 480;
MouseState g_mouse{};

void* AnswerWithMouse(int code)
{
    switch (code) {
    case REQUEST_DEVICE:
        return &g_idle_device;
    case REQUEST_WIDTH:
        return &g_screen_width;
    case REQUEST_HEIGHT:
        return &g_screen_height;
    case REQUEST_MOUSE:
        return &g_mouse;
    default:
        return nullptr;
    }
}

class BlockScript : public Lorquin::vynDecode {
public:
    explicit BlockScript(const std::string& source) : vynDecode(nullptr)
    {
        heap(source.size());
        source.copy(text, source.size());
        cursor = text;
    }
};

void RunBlock(Lorquin::vynDefault& object, const std::string& block)
{
    BlockScript script(block);
    while (script.line()) {
        if (char* word = script.word())
            object.Decode(word, script);
    }
}

// A grid of menu entries of 20 x 10 cells; the cursor rests on one near
// the end, so nearly every entry is hit-tested before one takes the mouse.
void PatternButtonFrame(benchmark::State& state)
{
    SetPluginRequest(&AnswerWithMouse);
    const int count = static_cast<int>(state.range(0));
    Pirrelt::PatternButton menu;
    menu.tex.CreateTexture(256, 256, Fennisk::TEXTURE_FORMAT_A8R8G8B8);
    menu.tex.width = 20;
    menu.tex.height = 10;
    std::string block;
    for (int i = 0; i < count; ++i) {
        block += "add_obj " + std::to_string(i % 8 * 2) + "\npos " + std::to_string(i % 32 * 20) + " " +
                 std::to_string(i / 32 * 10) + "\nbutton_speed 8\nlink *chosen\non_mouse *resting\n";
    }
    RunBlock(menu, block);
    g_mouse.x = 630;
    g_mouse.y = (count - 1) / 32 * 10 + 5;
    for (auto _ : state) {
        BeginFrame();
        benchmark::DoNotOptimize(menu.Update());
        menu.Draw();
    }
}
BENCHMARK(PatternButtonFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Numbers of five digits, all counting over a long key.
void NumDrawFrame(benchmark::State& state)
{
    SetPluginRequest(&AnswerWithMouse);
    const int count = static_cast<int>(state.range(0));
    Pirrelt::NumDraw display;
    display.tex.CreateTexture(256, 256, Fennisk::TEXTURE_FORMAT_A8R8G8B8);
    display.tex.width = 16;
    display.tex.height = 24;
    std::string block;
    for (int i = 0; i < count; ++i)
        block += "add_obj 10000\npos " + std::to_string(100 + i % 5 * 100) + " " + std::to_string(i / 5 % 20 * 24) +
                 "\nnum_max 99999\nnum_set 99999 65535\n";
    RunBlock(display, block);
    for (auto _ : state) {
        BeginFrame();
        benchmark::DoNotOptimize(display.Update());
        display.Draw();
    }
}
BENCHMARK(NumDrawFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
