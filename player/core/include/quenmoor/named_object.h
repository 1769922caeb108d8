#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include <lorquin/memory_budget.h>
#include <lorquin/vyn_default.h>

namespace Quenmoor {

class ObjectList;

// A plug-in object as the script knows it: a name and a priority around the
// object a factory made. Statements addressed to the name reach the object;
// the priority orders updating (highest first) and drawing (lowest first).
class NamedObject : public Lorquin::vynDefault {
public:
    // Names longer than this (terminator excluded) keep their first 31 bytes.
    static constexpr std::size_t kNameCapacity = 32;

    // Takes ownership of `object` (allocated by its plug-in; destroyed through
    // its virtual destructor, which runs inside that plug-in) and of the share
    // of the memory budget it is counted as.
    NamedObject(const char* name, Lorquin::vynDefault* object, Lorquin::MemoryShare share);
    ~NamedObject() override;

    bool Update() override;
    void Draw() override;
    bool Decode(char* word, Lorquin::vynDecode& script) override;
    bool first_decode(Lorquin::vynDecode& script) override;

    // Exact, case-sensitive comparison.
    bool IsNamed(const char* name) const;
    int GetPriority() const { return priority_; }
    const char* Name() const { return name_; }
    const Lorquin::vynDefault* Object() const { return object_; }

    // Reads the object's block from the script: the first statement goes to
    // the object's first_decode; unless that takes it, every statement up to
    // "end" goes to "priority", the object's Decode and the built-in
    // statements.
    // `interrupted`, when given, is asked before every statement of the
    // block; true leaves the block at once.
    void ParseBlock(Lorquin::vynDecode& script, const std::function<bool()>& interrupted);

private:
    friend class ObjectList;

    char name_[kNameCapacity];
    std::int8_t priority_ = 0;
    Lorquin::vynDefault* object_;
    Lorquin::MemoryShare share_;
    // Set by the list that holds the object, told when the priority changes.
    bool* list_out_of_order_ = nullptr;
};

}  // namespace Quenmoor
