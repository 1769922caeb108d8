#pragma once

#include <cstdint>

#include "base/image_object.h"
#include "tracks/loop_track.h"

namespace Pirrelt {

// The wait mark: the small animated picture a typewriter text draws where
// its next character would go once the whole text is out. Held by value in
// the text object, which gives it its picture ("wait_image"), its cells
// ("wait_set"), steps it on every update and places it before each draw.
class WaitIcon : public ImageObject {
public:
    WaitIcon() { loop.Set(0); }
    ~WaitIcon() override = default;

    // Steps the cell animation; never busy.
    bool Update() override;
    Vector2 GetPos() override { return pos; }
    Vector2 GetScale() override { return scale; }
    // The last committed cell, without interpolation.
    int GetImage() override { return loop.Current(); }

    void SetPos(const Vector2& position) { pos = position; }
    // Scaled so that a cell is `width` pixels wide, its height in
    // proportion. A picture without a cell width keeps scale 1 (it draws
    // nothing anyway).
    void ScaleToWidth(std::uint32_t width);
    // The picture, as "load" reads it: a name (or "clear") and an optional
    // cell width and height.
    void SetImage(Lorquin::vynDecode& script);
    // A cell count n and a frame count f: cells 0 to n - 1 of f frames each
    // join the cycle (eight keys in the mark's life at most).
    void SetCells(Lorquin::vynDecode& script);

private:
    Vector2 pos{0.0f, 0.0f};
    Vector2 scale{1.0f, 1.0f};
    LoopTrack loop;
};

}  // namespace Pirrelt
