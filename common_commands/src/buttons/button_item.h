#pragma once

#include "buttons/clickable.h"
#include "tracks/tracked_item.h"

namespace Pirrelt {

// A button without a picture of its own: the base of the buttons that a
// picture container holds as items.
class ButtonItem : public Clickable<TrackedItem> {
public:
    ButtonItem() = default;
    ~ButtonItem() override = default;
};

}  // namespace Pirrelt
