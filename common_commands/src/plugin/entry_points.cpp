#include "plugin/entry_points.h"

#include <type_traits>

#include <fennisk/set_request.h>

#include "plugin/object_factories.h"
#include "plugin/plugin_globals.h"

// The player calls each entry point through the contract's type; a
// signature that drifted from it would be called wrongly without a word.
static_assert(std::is_same_v<decltype(&GetDataCount), Quenmoor::GetCountEntry>);
static_assert(std::is_same_v<decltype(&SetDataArea), Quenmoor::SetDataAreaEntry>);
static_assert(std::is_same_v<decltype(&GetTextCount), Quenmoor::GetCountEntry>);
static_assert(std::is_same_v<decltype(&SetTextArea), Quenmoor::SetTextAreaEntry>);
static_assert(std::is_same_v<decltype(&SetPluginRequest), Quenmoor::SetPluginRequestEntry>);
static_assert(std::is_same_v<decltype(&FindObjectFactory), Quenmoor::FindObjectFactoryEntry>);
static_assert(std::is_same_v<decltype(&BeginFrame), Quenmoor::BeginFrameEntry>);
static_assert(std::is_same_v<decltype(&Reserved), Quenmoor::ReservedEntry>);

extern "C" {

std::int32_t GetDataCount() { return 0; }

void SetDataArea(std::int32_t*) {}

std::int32_t GetTextCount() { return 0; }

void SetTextArea(char*) {}

void SetPluginRequest(RequestProc request) {
    Pirrelt::g_Request = request;
    Fennisk::SetRequest(request);
}

ObjectFactory FindObjectFactory(char* keyword) { return Pirrelt::FindFactory(keyword); }

void BeginFrame() {
    Pirrelt::g_MouseOwned = false;
    Pirrelt::g_PatternTexture = nullptr;
}

void Reserved() {}

}  // extern "C"
