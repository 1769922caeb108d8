#pragma once

#include <cstdint>

#include "tracks/key_track.h"

namespace Pirrelt {

// An int track that starts its queue over from the first key after the
// last one, for the cells of an animation that never ends. It never reports
// itself busy, so it holds no script back.
class LoopTrack : public KeyTrack<int> {
public:
    LoopTrack() { running = 0; }

protected:
    void Next() override {
        ++index;
        if (index < count) return;
        index = 0;
        wait = pause;
    }

private:
    // Steps to hold after each wrap to the first key; nothing sets it, so
    // the cycle runs without a break.
    std::uint16_t pause = 0;
};

}  // namespace Pirrelt
