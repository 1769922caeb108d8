#include <lorquin/shared_state.h>

// Zero from load: no table is published until the player's first LIB statement.
namespace {
Lorquin::vynFlagList g_FlagList;
std::int32_t* g_DataList = nullptr;
int g_DataListSize = 0;
char* g_TextList = nullptr;
int g_TextListSize = 0;
char g_Buffer[Lorquin::kBufferSize];
char* g_ScriptIndex = nullptr;
}  // namespace

Lorquin::vynFlagList& GetFlagList() { return g_FlagList; }
std::int32_t*& GetDataList() { return g_DataList; }
int& GetDataListSize() { return g_DataListSize; }
char*& GetTextList() { return g_TextList; }
int& GetTextListSize() { return g_TextListSize; }
char* GetBuffer() { return g_Buffer; }
char*& GetScriptIndex() { return g_ScriptIndex; }
void SetScriptIndex(char* label) { g_ScriptIndex = label; }
