// A module that the shared-state test loads at run time, the way the player
// loads a plug-in: what it changes through the engine's accessors must be
// what the test program sees.

#include <lorquin/shared_state.h>

namespace {
char g_label[] = "*from_module";
}  // namespace

extern "C" __attribute__((visibility("default"))) void ChangeSharedState() {
    GetFlagList().flags |= Lorquin::FLAG_SORT;
    SetScriptIndex(g_label);
    if (GetDataList() && GetDataListSize() > 0) GetDataList()[0] = 1234;
}
