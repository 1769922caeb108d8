#pragma once

#include <cstdint>

#include <quenmoor_host/plugin_entry_points.h>

// The plug-in's whole interface towards the player: eight C entry points,
// looked up by these names (one fixed name per ordinal, 1 to 8), of the
// types the player calls them through.
#define PIRRELT_EXPORT __attribute__((visibility("default")))

extern "C" {
// 1: the number of integer variables the plug-in wants (none).
PIRRELT_EXPORT std::int32_t GetDataCount();
// 2: the start of the plug-in's block in the integer table (ignored).
PIRRELT_EXPORT void SetDataArea(std::int32_t* block);
// 3: the number of 32-byte text variables the plug-in wants (none).
PIRRELT_EXPORT std::int32_t GetTextCount();
// 4: the start of the plug-in's block in the text table (ignored).
PIRRELT_EXPORT void SetTextArea(char* block);
// 5: the player's request function; kept here and handed on to the
// graphics library.
PIRRELT_EXPORT void SetPluginRequest(RequestProc request);
// 6: the factory of an object keyword, or null.
PIRRELT_EXPORT ObjectFactory FindObjectFactory(char* keyword);
// 7: before every update pass and before the script resumes after a
// pending jump: forgets which button took the mouse and the container
// texture.
PIRRELT_EXPORT void BeginFrame();
// 8: does nothing; the player never binds it.
PIRRELT_EXPORT void Reserved();
}
