#pragma once

#include <cstdint>

#include <fennisk/request.h>

namespace Lorquin {
class vynDefault;
}

namespace Quenmoor {

// A plug-in makes its objects through factories: no arguments, a new object
// allocated by the plug-in, used by the player only through vynDefault.
extern "C" {
typedef Lorquin::vynDefault* (*ObjectFactory)();
}

// The eight entry points every command plug-in exports. Shared libraries
// here have no export ordinals, so each number stands for one fixed C name;
// the player looks the name up at every call and keeps no address.
enum class EntryPoint : int {
    GetDataCount = 1,       // int32_t (): integer variables the module wants
    SetDataArea = 2,        // void (int32_t*): start of its integer block
    GetTextCount = 3,       // int32_t (): 32-byte text variables it wants
    SetTextArea = 4,        // void (char*): start of its text block
    SetPluginRequest = 5,   // void (RequestProc)
    FindObjectFactory = 6,  // ObjectFactory (char* keyword), null when unknown
    BeginFrame = 7,         // void (): before every update pass
    Reserved = 8,           // never called
};

// The exported C name of an entry point; null for a number outside 1 to 8.
const char* EntryPointName(int ordinal);

extern "C" {
typedef std::int32_t (*GetCountEntry)();
typedef void (*SetDataAreaEntry)(std::int32_t*);
typedef void (*SetTextAreaEntry)(char*);
typedef void (*SetPluginRequestEntry)(RequestProc);
typedef ObjectFactory (*FindObjectFactoryEntry)(char*);
typedef void (*BeginFrameEntry)();
}

}  // namespace Quenmoor
