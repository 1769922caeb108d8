#include "src/player_messages.h"

#include <string>

#include <lorquin/os/message.h>
#include <lorquin/shared_state.h>

namespace Quenmoor {

void ReportUndefinedWord(const char* word) {
    std::string text = word ? word : "";
    text += kUndefinedWordMessage;
    Lorquin::ShowMessage(text.c_str(), nullptr);
    GetFlagList().flags |= Lorquin::FLAG_END;
}

}  // namespace Quenmoor
