#pragma once

#include "base/item_container.h"
#include "patterns/pattern_item.h"

namespace Pirrelt {

// PATTERN: one picture cut into cells, shown by animated items.
class PatternObject : public ItemContainer<PatternItem> {
public:
    PatternObject() = default;
    ~PatternObject() override = default;
};

}  // namespace Pirrelt
