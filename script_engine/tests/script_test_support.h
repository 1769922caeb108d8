#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <lorquin/os/message.h>
#include <lorquin/shared_state.h>
#include <lorquin/vyn_decode.h>
#include <lorquin/vyn_default.h>

namespace lorquin_test {

// A script whose text is given directly instead of read from a folder.
class ScriptText : public Lorquin::vynDecode {
public:
    explicit ScriptText(std::string_view source) : vynDecode(nullptr) {
        heap(source.size());
        std::memcpy(text, source.data(), source.size());
        cursor = text;
    }
};

// Messages as the user would see them (UTF-8), in order.
struct RecordedMessage {
    std::string text;
    std::optional<std::string> caption;
};

class MessageRecorder {
public:
    MessageRecorder() {
        Messages().clear();
        Lorquin::SetMessagePresenter(&Record);
    }
    ~MessageRecorder() { Lorquin::SetMessagePresenter(nullptr); }
    const std::vector<RecordedMessage>& messages() const { return Messages(); }

private:
    static std::vector<RecordedMessage>& Messages() {
        static std::vector<RecordedMessage> messages;
        return messages;
    }
    static void Record(const char* text, const char* caption) {
        Messages().push_back({text, caption ? std::optional<std::string>(caption) : std::nullopt});
    }
};

// Publishes variable tables the way the player does (32 integers and 8 text
// slots by default) and withdraws them afterwards, clearing the flag word.
class PublishedTables {
public:
    explicit PublishedTables(int integer_count = 32, int text_count = 8)
        : integers_(static_cast<std::size_t>(integer_count) + 2, 0),
          texts_((static_cast<std::size_t>(text_count) + 2) * Lorquin::kTextSlotSize, '\0') {
        GetDataList() = integers_.data();
        GetDataListSize() = integer_count;
        GetTextList() = texts_.data();
        GetTextListSize() = text_count;
        GetFlagList().flags = 0;
    }
    ~PublishedTables() {
        GetDataList() = nullptr;
        GetDataListSize() = 0;
        GetTextList() = nullptr;
        GetTextListSize() = 0;
        GetFlagList().flags = 0;
    }
    std::int32_t& integer(int i) { return integers_[static_cast<std::size_t>(i)]; }
    char* text(int i) { return texts_.data() + static_cast<std::size_t>(i) * Lorquin::kTextSlotSize; }

private:
    // Entry 0 exists even for a published size of 0, and a guard entry
    // follows, so a test can see a write past the table.
    std::vector<std::int32_t> integers_;
    std::vector<char> texts_;
};

// A minimal host: runs statements the way the player's loop offers them to
// the built-in statements, and records every statement word that is not a
// built-in one (so a test sees which plain statements "ran").
class TestHost : public Lorquin::vynDefault {
public:
    using vynDefault::ATOF;
    using vynDefault::ATOI;
    using vynDefault::ATOS;
    using vynDefault::def_decode;
    using vynDefault::jump;

    bool Update() override { return false; }
    void Draw() override {}
    bool Decode(char*, Lorquin::vynDecode&) override { return false; }

    // Runs statements until the end of the script or until FLAG_END.
    void Run(Lorquin::vynDecode& script, int statement_limit = 10000) {
        for (int i = 0; i < statement_limit && script.line(); ++i) {
            if (GetFlagList().flags & Lorquin::FLAG_END) return;
            char* word = script.word();
            if (!word || word[0] == '*') continue;  // labels, as the player passes them over
            if (!def_decode(word, script)) ran.emplace_back(word);
            if (GetFlagList().flags & Lorquin::FLAG_END) return;
        }
    }

    std::vector<std::string> ran;
};

}  // namespace lorquin_test
