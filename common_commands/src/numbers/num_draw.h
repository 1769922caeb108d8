#pragma once

#include "base/item_container.h"
#include "numbers/num_draw_item.h"

namespace Pirrelt {

// NUMDRAW: a digit picture (cells 0 to 9) and the numbers drawn with it.
// "add_obj" n adds a number starting at n.
class NumDraw : public ItemContainer<NumDrawItem> {
public:
    NumDraw() = default;
    ~NumDraw() override = default;
};

}  // namespace Pirrelt
