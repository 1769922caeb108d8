#include "plugin/entry_points.h"

#include <fennisk/set_request.h>

#include "plugin/object_factories.h"
#include "plugin/plugin_globals.h"

extern "C" {

int GetDataCount() { return 0; }

void SetDataArea(std::int32_t*) {}

int GetTextCount() { return 0; }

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
