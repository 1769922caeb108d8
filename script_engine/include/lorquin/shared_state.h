#pragma once

#include <cstddef>
#include <cstdint>

#include <lorquin/flag_list.h>
#include <lorquin/lorquin_export.h>

// The state that every module of the process shares. It lives once, inside
// the script engine library; these accessors hand out references to it, so
// nothing is ever copied between modules.

namespace Lorquin {
inline constexpr std::size_t kTextSlotSize = 32;  // bytes per text variable, NUL included
inline constexpr std::size_t kBufferSize = 256;   // bytes of the scratch buffer
}  // namespace Lorquin

// The one flag word.
LORQUIN_API Lorquin::vynFlagList& GetFlagList();
// The integer variable table (owned by the player; null until published)
// and the number of entries the engine may index.
LORQUIN_API std::int32_t*& GetDataList();
LORQUIN_API int& GetDataListSize();
// The text variable table: consecutive slots of kTextSlotSize bytes (owned by
// the player; null until published) and the number of slots.
LORQUIN_API char*& GetTextList();
LORQUIN_API int& GetTextListSize();
// The scratch buffer of kBufferSize bytes; copy a text out of it at once.
LORQUIN_API char* GetBuffer();
// The pending jump label (null when none is pending). SetScriptIndex keeps
// the pointer, not a copy: the text must live until the jump is taken.
LORQUIN_API char*& GetScriptIndex();
LORQUIN_API void SetScriptIndex(char* label);
