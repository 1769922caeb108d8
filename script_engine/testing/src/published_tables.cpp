/*
 * Aims the shared table pointers and sizes at vectors owned by the object, and sets them back to
 * null and 0 when it goes.
 */
#include <lorquin/testing/published_tables.h>

#include <cstddef>
#include <cstring>

#include <lorquin/shared_state.h>

namespace Lorquin::Testing {

PublishedTables::PublishedTables(int integer_count, int text_count)
    : integers_(static_cast<std::size_t>(integer_count) + 2, 0),
      texts_((static_cast<std::size_t>(text_count) + 2) * kTextSlotSize, '\0') {
    GetDataList() = integers_.data();
    GetDataListSize() = integer_count;
    GetTextList() = texts_.data();
    GetTextListSize() = text_count;
    GetFlagList().flags = 0;
}

PublishedTables::~PublishedTables() {
    GetDataList() = nullptr;
    GetDataListSize() = 0;
    GetTextList() = nullptr;
    GetTextListSize() = 0;
    GetFlagList().flags = 0;
}

std::int32_t& PublishedTables::Integer(int index) { return integers_[static_cast<std::size_t>(index)]; }

char* PublishedTables::Text(int slot) {
    return texts_.data() + static_cast<std::size_t>(slot) * kTextSlotSize;
}

void PublishedTables::SetText(int slot, const char* value) {
    // The slot's last byte, zero from construction and never written here, keeps the text
    // terminated; strncpy fills the rest of the slot with NULs after a shorter value.
    std::strncpy(Text(slot), value, kTextSlotSize - 1);
}

}  // namespace Lorquin::Testing
