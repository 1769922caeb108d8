#pragma once

// Records the messages the libraries show the user instead of showing them,
// so that a test can check their words.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Lorquin::Testing {

struct ShownMessage {
    std::string text;                    // UTF-8
    std::optional<std::string> caption;  // UTF-8; none for the default caption
    bool operator==(const ShownMessage&) const = default;
};

void PrintTo(const ShownMessage& message, std::ostream* out);

// Installs itself as the message presenter and records every message shown
// while it exists, in order; the presenter is withdrawn when it goes.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    const std::vector<ShownMessage>& Messages() const;
    void Clear();
};

}  // namespace Lorquin::Testing
