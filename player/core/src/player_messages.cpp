/*
 * Reports a script word the runner could not take, then ends the run as one ended on a mistake.
 */
#include "src/player_messages.h"

#include <string>

#include <lorquin/os/message.h>
#include <lorquin/run_outcome.h>

namespace Quenmoor {

void ReportUndefinedWord(const char* word) {
    // A null word is shown as empty text.
    std::string text = word ? word : "";
    text += kUndefinedWordMessage;
    Lorquin::ShowMessage(text.c_str(), nullptr);
    Lorquin::EndRunOnMistake();
}

}  // namespace Quenmoor
