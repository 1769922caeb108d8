#pragma once

#include "tracks/tracked_item.h"

namespace Pirrelt {

// An item of PATTERN: one animated cell of its container's picture. Its
// image track names the cell, so moving the track flips through cells.
class PatternItem : public TrackedItem {
public:
    // Its one cell.
    static constexpr int kMostQuads = 1;

    explicit PatternItem(int cell);
    ~PatternItem() override = default;

    // The picture of the container that is running its items now.
    Fennisk::vynTexture* GetTexture() override;
};

}  // namespace Pirrelt
