#include <quenmoor/named_object.h>

#include <cstring>
#include <utility>

#include <lorquin/decode_text.h>
#include <lorquin/shared_state.h>
#include <lorquin/vyn_decode.h>

#include "src/player_messages.h"

namespace Quenmoor {
namespace {

enum BlockWord { kEnd = 0, kPriority = 1 };
constexpr const char* kBlockWords[] = {"end", "priority", nullptr};

}  // namespace

NamedObject::NamedObject(const char* name, Lorquin::vynDefault* object, Lorquin::MemoryShare share)
    : object_(object), share_(std::move(share)) {
    std::size_t length = name ? std::strlen(name) : 0;
    if (length > kNameCapacity - 1) length = kNameCapacity - 1;
    if (length) std::memcpy(name_, name, length);
    name_[length] = '\0';
}

// The object was made by its plug-in's factory and is destroyed through its
// own virtual destructor, so it is freed by the module that allocated it. The
// runner destroys every NamedObject before it unloads the plug-ins.
NamedObject::~NamedObject() { delete object_; }

bool NamedObject::Update() { return object_->Update(); }

void NamedObject::Draw() { object_->Draw(); }

bool NamedObject::Decode(char* word, Lorquin::vynDecode& script) { return object_->Decode(word, script); }

bool NamedObject::first_decode(Lorquin::vynDecode& script) { return object_->first_decode(script); }

bool NamedObject::IsNamed(const char* name) const { return name && std::strcmp(name_, name) == 0; }

void NamedObject::ParseBlock(Lorquin::vynDecode& script, const std::function<bool()>& interrupted) {
    if (first_decode(script)) return;
    for (;;) {
        if (interrupted && interrupted()) return;
        if (!script.line()) return;
        char* word = script.word();
        if (!word) continue;
        switch (Lorquin::DecodeText::comp(word, kBlockWords)) {
        case kEnd: return;
        case kPriority:
            // Only the low 8 bits count, read as a signed value: 200 is -56.
            priority_ = static_cast<std::int8_t>(static_cast<std::uint8_t>(ATOI(script.word())));
            GetFlagList().flags |= Lorquin::FLAG_SORT;
            if (list_out_of_order_) *list_out_of_order_ = true;
            break;
        default:
            if (object_->Decode(word, script)) break;
            if (def_decode(word, script)) break;
            ReportUndefinedWord(word);
            return;
        }
    }
}

}  // namespace Quenmoor
