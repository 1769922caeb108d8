#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <quenmoor/named_object.h>

namespace Quenmoor {

// The named objects, kept sorted by ascending priority; equal priorities stay
// in the order they were added. The front is drawn first, the back updated
// first.
class ObjectList {
public:
    ObjectList() = default;
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;
    ~ObjectList();

    // Puts the object where appending and sorting again would: behind every
    // object of its priority or lower.
    void Add(std::unique_ptr<NamedObject> object);
    // Stable sort by priority; priorities change only through "priority"
    // statements, so the list is sorted again when they have been read.
    void Sort();

    // The object of that exact name nearest the back (highest priority,
    // newest among equals), or null.
    NamedObject* FindNewest(const char* name) const;
    // Destroys the object of that exact name nearest the front (lowest
    // priority, oldest among equals); false when none matches.
    bool DestroyOldest(const char* name);
    // Destroys every object, the back first.
    void DestroyAll();

    std::size_t Size() const { return objects_.size(); }
    bool Empty() const { return objects_.empty(); }
    // Position 0 is the front (lowest priority).
    NamedObject& At(std::size_t index) const { return *objects_[index]; }

private:
    std::vector<std::unique_ptr<NamedObject>> objects_;
    // Some object's priority changed since the last sort: the list may be
    // out of order, and the next Add sorts it all.
    bool out_of_order_ = false;
};

}  // namespace Quenmoor
