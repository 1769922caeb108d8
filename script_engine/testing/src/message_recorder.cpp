/*
 * Keeps the messages in one function-local static list that the installed presenter Record appends
 * to; the constructor empties it and installs Record, the destructor withdraws the presenter but
 * leaves the list, and Clear empties it between checks.
 */
#include <lorquin/testing/message_recorder.h>

#include <lorquin/os/message.h>

namespace Lorquin::Testing {

namespace {

// The presenter is a plain function, so what it records lives here.
std::vector<ShownMessage>& Recorded() {
    static std::vector<ShownMessage> messages;
    return messages;
}

void Record(const char* text, const char* caption) {
    // A null text is recorded as empty, and a null caption as no caption.
    Recorded().push_back({text != nullptr ? text : "",
                          caption != nullptr ? std::optional<std::string>(caption) : std::nullopt});
}

}  // namespace

void PrintTo(const ShownMessage& message, std::ostream* out) {
    *out << "{\"" << message.text << "\", ";
    if (message.caption)
        *out << "\"" << *message.caption << "\"}";
    else
        *out << "default caption}";
}

MessageRecorder::MessageRecorder() {
    Recorded().clear();
    SetMessagePresenter(&Record);
}

MessageRecorder::~MessageRecorder() { SetMessagePresenter(nullptr); }

const std::vector<ShownMessage>& MessageRecorder::Messages() const { return Recorded(); }

void MessageRecorder::Clear() { Recorded().clear(); }

}  // namespace Lorquin::Testing
