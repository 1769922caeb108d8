// Re-rendering a full text surface, as a text object does on the frame
// after its text changed: the 512 x 512 surface cleared, every row drawn
// with the font, the pixels handed to the device, then the ten quads. The
// device only takes the pixels, so the figure is the plug-in's and the
// rasteriser's own work.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fennisk/render_device.h>

#include "plugin/entry_points.h"
#include "idle_player.h"
#include "text/text_box.h"
#include "text/text_draw.h"

namespace {

class CopyingTexture : public Fennisk::DeviceTexture {
public:
    CopyingTexture(int width, int height)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Upload(const std::uint32_t* argb, int pitch) override {
        for (int y = 0; y < height_; ++y)
            std::copy(argb + static_cast<std::ptrdiff_t>(y) * pitch,
                      argb + static_cast<std::ptrdiff_t>(y) * pitch + width_,
                      pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_);
        benchmark::DoNotOptimize(pixels_.data());
    }

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};

// An idle device whose textures keep their pixels, so that handing the
// surface over costs what a real upload's copy would.
class CopyingDevice : public Fennisk::Testing::IdleRenderDevice {
public:
    std::unique_ptr<Fennisk::DeviceTexture> CreateTexture(int width, int height,
                                                          Fennisk::TextureFormat) override {
        return std::make_unique<CopyingTexture>(width, height);
    }
};

CopyingDevice g_device;

// `count` different kanji, so that no two glyphs are the same picture.
std::string Kanji(int count) {
    std::string text;
    unsigned char lead = 0x88, trail = 0x9F;
    for (int i = 0; i < count; ++i) {
        text += static_cast<char>(lead);
        text += static_cast<char>(trail);
        if (++trail == 0x7F) ++trail;
        if (trail == 0xFD) {
            trail = 0x40;
            ++lead;
        }
    }
    return text;
}

// TEXTBOX at height 30: fifteen rows of sixteen characters fill the surface.
void BM_TextBoxFullSurface(benchmark::State& state) {
    pirrelt_benchmark::InstallIdlePlayer(g_device);
    Pirrelt::TextBox box;
    std::string texts[2] = {Kanji(240), Kanji(241).substr(2)};
    int which = 0;
    for (auto _ : state) {
        box.SetText(texts[which].data());
        which ^= 1;
        box.Draw();
    }
    state.SetItemsProcessed(state.iterations() * 240);
}
BENCHMARK(BM_TextBoxFullSurface)->Unit(benchmark::kMillisecond);

// TEXTDRAW at height 30: the longest text (127 characters) drawn into the
// atlas.
void BM_TextDrawAtlas(benchmark::State& state) {
    pirrelt_benchmark::InstallIdlePlayer(g_device);
    Pirrelt::TextDraw text;
    std::string texts[2] = {Kanji(127), Kanji(128).substr(2)};
    int which = 0;
    for (auto _ : state) {
        text.SetText(texts[which].data());
        which ^= 1;
        text.Draw();
    }
    state.SetItemsProcessed(state.iterations() * 127);
}
BENCHMARK(BM_TextDrawAtlas)->Unit(benchmark::kMillisecond);

}  // namespace
