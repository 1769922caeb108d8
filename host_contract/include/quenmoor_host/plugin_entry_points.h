#pragma once

#include <cstdint>

#include <quenmoor_host/request_codes.h>

namespace Lorquin {
class vynDefault;
}

// A plug-in makes its objects through factories: no arguments, a new object
// allocated by the plug-in, used by the player only through vynDefault.
extern "C" {
typedef Lorquin::vynDefault* (*ObjectFactory)();
}

namespace Quenmoor {

// The eight entry points every command plug-in exports. Shared libraries
// here have no export ordinals, so each number stands for one fixed C name;
// the player looks the name up at every call and keeps no address.
enum class EntryPoint : int {
    GetDataCount = 1,       // GetCountEntry: integer variables the module wants
    SetDataArea = 2,        // SetDataAreaEntry: start of its integer block
    GetTextCount = 3,       // GetCountEntry: 32-byte text variables it wants
    SetTextArea = 4,        // SetTextAreaEntry: start of its text block
    SetPluginRequest = 5,   // SetPluginRequestEntry
    FindObjectFactory = 6,  // FindObjectFactoryEntry: null when the keyword is unknown
    BeginFrame = 7,         // BeginFrameEntry: before every update pass
    Reserved = 8,           // never called
};

// The exported C name of an entry point; null for a number outside 1 to 8.
constexpr const char* EntryPointName(int ordinal) {
    constexpr const char* kNames[] = {
        "GetDataCount",     "SetDataArea",       "GetTextCount", "SetTextArea",
        "SetPluginRequest", "FindObjectFactory", "BeginFrame",   "Reserved",
    };
    if (ordinal < 1 || ordinal > 8) return nullptr;
    return kNames[ordinal - 1];
}

extern "C" {
typedef std::int32_t (*GetCountEntry)();
typedef void (*SetDataAreaEntry)(std::int32_t*);
typedef void (*SetTextAreaEntry)(char*);
typedef void (*SetPluginRequestEntry)(RequestProc);
typedef ObjectFactory (*FindObjectFactoryEntry)(char*);
typedef void (*BeginFrameEntry)();
typedef void (*ReservedEntry)();
}

// The function type of each entry point, named once: the player looks an
// entry up as its type and the plug-in checks its definitions against it.
template <EntryPoint kEntry> struct EntryPointTypeOf;
template <> struct EntryPointTypeOf<EntryPoint::GetDataCount> { using Type = GetCountEntry; };
template <> struct EntryPointTypeOf<EntryPoint::SetDataArea> { using Type = SetDataAreaEntry; };
template <> struct EntryPointTypeOf<EntryPoint::GetTextCount> { using Type = GetCountEntry; };
template <> struct EntryPointTypeOf<EntryPoint::SetTextArea> { using Type = SetTextAreaEntry; };
template <> struct EntryPointTypeOf<EntryPoint::SetPluginRequest> { using Type = SetPluginRequestEntry; };
template <> struct EntryPointTypeOf<EntryPoint::FindObjectFactory> { using Type = FindObjectFactoryEntry; };
template <> struct EntryPointTypeOf<EntryPoint::BeginFrame> { using Type = BeginFrameEntry; };
template <> struct EntryPointTypeOf<EntryPoint::Reserved> { using Type = ReservedEntry; };

template <EntryPoint kEntry> using EntryPointType = typename EntryPointTypeOf<kEntry>::Type;

}  // namespace Quenmoor
