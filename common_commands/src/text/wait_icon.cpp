#include "text/wait_icon.h"

#include <lorquin/vyn_decode.h>

namespace Pirrelt {

bool WaitIcon::Update() {
    loop.Update();
    return false;
}

void WaitIcon::ScaleToWidth(std::uint32_t width) {
    if (tex.width <= 0) {
        scale = {1.0f, 1.0f};
        return;
    }
    const float s = static_cast<float>(width) / static_cast<float>(tex.width);
    scale = {s, s};
}

void WaitIcon::SetImage(Lorquin::vynDecode& script) { LoadObjectImage(script); }

void WaitIcon::SetCells(Lorquin::vynDecode& script) {
    const int cells = ATOI(script.word());
    const auto frames = static_cast<std::uint16_t>(ATOI(script.word()));
    // Keys past the eighth are ignored by the track, so a huge count costs
    // no more than eight.
    for (int i = 0; i < cells && i < KeyTrack<int>::kCapacity; ++i) loop.Add(i, frames);
}

}  // namespace Pirrelt
