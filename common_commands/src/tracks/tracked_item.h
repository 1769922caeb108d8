#pragma once

#include "base/object_base.h"
#include "tracks/tracked.h"

namespace Pirrelt {

// The tracked object without a picture of its own: the base of the items
// that containers hold and of the text items. Its texture query stays null
// unless a derived class answers it (container items answer with the
// container's texture).
class TrackedItem : public Tracked<ObjectBase> {
public:
    TrackedItem() = default;
    ~TrackedItem() override = default;
};

}  // namespace Pirrelt
