#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Quenmoor {

// The script's integer and text variables followed by the plug-ins' blocks.
// The player owns the storage and publishes it through the script engine's
// accessors, which every module reads.
class VariableTables {
public:
    // The script's own part of each table.
    static constexpr int kScriptIntegers = 32;
    static constexpr int kScriptTexts = 8;
    // The most entries a table may have, the script's part included: 32 MiB
    // each (8 Mi integers of 4 bytes, 1 Mi text slots of 32 bytes). Every
    // LIB statement builds both tables anew and zero-filled, so this bounds
    // what a module's answer can cost, while staying far above what any
    // plug-in needs for its variables (Pirrelt asks for none).
    static constexpr int kMaxIntegers = 8 * 1024 * 1024;
    static constexpr int kMaxTexts = 1024 * 1024;

    VariableTables() = default;
    VariableTables(const VariableTables&) = delete;
    VariableTables& operator=(const VariableTables&) = delete;
    ~VariableTables();

    // Builds zero-filled tables of 32 + `module_integers` entries and
    // 8 + `module_texts` slots and publishes them; the previous tables are
    // freed, since every module is handed its new block right after.
    // Counts that are negative or take a table past its limit build nothing
    // (false) and leave the published tables as they are.
    bool Build(int module_integers, int module_texts);
    // Unpublishes (null pointers; the sizes stay as they were) and frees.
    void Release();

    // Entry `index` of the integer table, text slot `index` of the text table.
    std::int32_t* Integer(int index) const { return integers_.get() + index; }
    char* Text(int index) const;

private:
    std::unique_ptr<std::int32_t[]> integers_;
    std::unique_ptr<char[]> texts_;
};

}  // namespace Quenmoor
