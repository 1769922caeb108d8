#pragma once

#include "numbers/digit_row.h"
#include "numbers/number_object.h"

namespace Pirrelt {

// An item of NUMDRAW: one number at a position of its own, drawn with the
// digit picture of its container. Its own picture stays empty: the
// container takes every "load".
class NumDrawItem : public NumberObject {
public:
    // A digit at each position.
    static constexpr int kMostQuads = DigitRow::kMaxPositions;

    explicit NumDrawItem(int value);
    ~NumDrawItem() override = default;

    // The picture of the container that is running its items now.
    Fennisk::vynTexture* GetTexture() override;
};

}  // namespace Pirrelt
