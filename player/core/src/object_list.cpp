#include <quenmoor/object_list.h>

#include <algorithm>

namespace Quenmoor {

ObjectList::~ObjectList() { DestroyAll(); }

namespace {

bool ByPriority(const std::unique_ptr<NamedObject>& a, const std::unique_ptr<NamedObject>& b) {
    return a->GetPriority() < b->GetPriority();
}

}  // namespace

void ObjectList::Add(std::unique_ptr<NamedObject> object) {
    object->list_out_of_order_ = &out_of_order_;
    if (out_of_order_) {
        objects_.push_back(std::move(object));
        Sort();
        return;
    }
    // Appending and sorting stably would put the object behind every object
    // of its priority or lower; inserting it there gives the same order
    // without sorting the whole list for each new object.
    auto position = std::upper_bound(objects_.begin(), objects_.end(), object, ByPriority);
    objects_.insert(position, std::move(object));
}

void ObjectList::Sort() {
    std::stable_sort(objects_.begin(), objects_.end(), ByPriority);
    out_of_order_ = false;
}

NamedObject* ObjectList::FindNewest(const char* name) const {
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        if ((*it)->IsNamed(name)) return it->get();
    }
    return nullptr;
}

bool ObjectList::DestroyOldest(const char* name) {
    auto found =
        std::find_if(objects_.begin(), objects_.end(),
                     [name](const std::unique_ptr<NamedObject>& object) { return object->IsNamed(name); });
    if (found == objects_.end()) return false;
    // Taken out of the list before it is destroyed, so that nothing the
    // object's destructor calls can reach it through the list.
    std::unique_ptr<NamedObject> doomed = std::move(*found);
    objects_.erase(found);
    return true;
}

void ObjectList::DestroyAll() {
    while (!objects_.empty()) {
        std::unique_ptr<NamedObject> doomed = std::move(objects_.back());
        objects_.pop_back();
    }
}

}  // namespace Quenmoor
