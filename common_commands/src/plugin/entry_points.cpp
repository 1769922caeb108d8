#include "plugin/entry_points.h"

#include <type_traits>

#include <fennisk/set_request.h>

#include "plugin/object_factories.h"
#include "shared/plugin_globals.h"

using Quenmoor::EntryPoint;
using Quenmoor::EntryPointType;

// The player calls each entry point through the contract's type; a
// signature that drifted from it would be called wrongly without a word.
static_assert(std::is_same_v<decltype(&GetDataCount), EntryPointType<EntryPoint::GetDataCount>>);
static_assert(std::is_same_v<decltype(&SetDataArea), EntryPointType<EntryPoint::SetDataArea>>);
static_assert(std::is_same_v<decltype(&GetTextCount), EntryPointType<EntryPoint::GetTextCount>>);
static_assert(std::is_same_v<decltype(&SetTextArea), EntryPointType<EntryPoint::SetTextArea>>);
static_assert(std::is_same_v<decltype(&SetPluginRequest), EntryPointType<EntryPoint::SetPluginRequest>>);
static_assert(std::is_same_v<decltype(&FindObjectFactory), EntryPointType<EntryPoint::FindObjectFactory>>);
static_assert(std::is_same_v<decltype(&BeginFrame), EntryPointType<EntryPoint::BeginFrame>>);
static_assert(std::is_same_v<decltype(&Reserved), EntryPointType<EntryPoint::Reserved>>);

extern "C" {

std::int32_t GetDataCount() { return 0; }

void SetDataArea(std::int32_t*) {}

std::int32_t GetTextCount() { return 0; }

void SetTextArea(char*) {}

// The graphics library keeps the one copy that the plug-in's objects ask too.
void SetPluginRequest(RequestProc request) { Fennisk::SetRequest(request); }

ObjectFactory FindObjectFactory(char* keyword) { return Pirrelt::FindFactory(keyword); }

void BeginFrame() {
    Pirrelt::g_MouseOwned = false;
    Pirrelt::g_PatternTexture = nullptr;
}

void Reserved() {}

}  // extern "C"
