#pragma once

// Publishes variable tables the way the player does (32 integers and 8 text
// slots by default) and withdraws them when it goes, clearing the flag word
// both times.

#include <cstdint>
#include <vector>

namespace Lorquin::Testing {

class PublishedTables {
public:
    explicit PublishedTables(int integer_count = 32, int text_count = 8);
    ~PublishedTables();
    PublishedTables(const PublishedTables&) = delete;
    PublishedTables& operator=(const PublishedTables&) = delete;

    // Index `integer_count` (resp. `text_count`) is the guard behind the
    // table.
    std::int32_t& Integer(int index);
    char* Text(int slot);
    // Puts `value` into a text slot, cut to the slot with its terminator.
    void SetText(int slot, const char* value);

private:
    // Entry 0 exists even for a published size of 0, and a guard entry
    // follows, so a test can see a write past the table.
    std::vector<std::int32_t> integers_;
    std::vector<char> texts_;
};

}  // namespace Lorquin::Testing
