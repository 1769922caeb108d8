#pragma once

#include "base/item_container.h"
#include "patterns/pattern_button_item.h"

namespace Pirrelt {

// PBUTTON: one picture cut into cells, shown by fading button items. The
// items are hit-tested in the order they were added, so the earliest one
// under the cursor takes the mouse, while the latest one is drawn on top.
class PatternButton : public ItemContainer<PatternButtonItem> {
public:
    PatternButton() = default;
    ~PatternButton() override = default;
};

}  // namespace Pirrelt
