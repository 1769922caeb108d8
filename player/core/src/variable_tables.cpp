/*
 * Builds the interpreter's integer and text variable tables. Space is reserved for the script's
 * own variables plus a module's, and the tables are published through the shared state's list
 * pointers and sizes. Release takes them back out again. Build must succeed before Text is used.
 */
#include <quenmoor/variable_tables.h>

#include <lorquin/shared_state.h>

namespace Quenmoor {

VariableTables::~VariableTables() { Release(); }

bool VariableTables::Build(int module_integers, int module_texts) {
    // Each count is checked against the room left beside the script's share, so the sum never has
    // to be formed before it is known to fit. A failed check leaves the shared state untouched.
    if (module_integers < 0 || module_texts < 0 || module_integers > kMaxIntegers - kScriptIntegers ||
        module_texts > kMaxTexts - kScriptTexts) {
        return false;
    }
    const int integer_count = kScriptIntegers + module_integers;
    const int text_count = kScriptTexts + module_texts;
    // Value-initialised: every variable starts at zero, every text empty.
    auto integers = std::make_unique<std::int32_t[]>(static_cast<std::size_t>(integer_count));
    auto texts = std::make_unique<char[]>(static_cast<std::size_t>(text_count) * Lorquin::kTextSlotSize);
    // A unique_ptr's address survives the moves below, so publishing the pointers first is fine.
    // Each move then frees any tables from an earlier Build.
    GetDataList() = integers.get();
    GetTextList() = texts.get();
    GetDataListSize() = integer_count;
    GetTextListSize() = text_count;
    integers_ = std::move(integers);
    texts_ = std::move(texts);
    return true;
}

void VariableTables::Release() {
    // The shared pointer is cleared only while it still points at these tables, so tables
    // published by another owner are left alone.
    if (integers_ && GetDataList() == integers_.get()) GetDataList() = nullptr;
    if (texts_ && GetTextList() == texts_.get()) GetTextList() = nullptr;
    integers_.reset();
    texts_.reset();
}

char* VariableTables::Text(int index) const {
    // Slot index times the fixed slot size; index 2 starts at 2 * kTextSlotSize.
    return texts_.get() + static_cast<std::size_t>(index) * Lorquin::kTextSlotSize;
}

}  // namespace Quenmoor
