#include <quenmoor/plugin_modules.h>

#include <cstdint>
#include <vector>

#include <lorquin/os/message.h>
#include <lorquin/os/program_folder.h>
#include <lorquin/shared_state.h>
#include <quenmoor/variable_tables.h>

#include "platform/shared_library.h"
#include "src/library_locator.h"
#include "src/player_messages.h"

namespace Quenmoor {

namespace {

// An installed player lives in <prefix>/bin and keeps its libraries and
// Pirrelt.so in a folder of their own, named relative to the program.
std::string InstalledLibraryFolder() {
    const std::string program_folder = Lorquin::ProgramFolder();
    if (program_folder.empty()) return {};
    return program_folder + "/" + QUENMOOR_LIBRARY_FOLDER_FROM_PROGRAM;
}

}  // namespace

PluginModules::PluginModules(std::string program_folder)
    : PluginModules(program_folder.empty() ? Lorquin::ProgramFolder() : program_folder,
                    program_folder.empty() ? InstalledLibraryFolder() : std::string()) {}

PluginModules::PluginModules(std::string program_folder, std::string library_folder)
    : program_folder_(std::move(program_folder)), library_folder_(std::move(library_folder)) {}

PluginModules::~PluginModules() { Release(); }

bool PluginModules::Load(const char* name_cp932) {
    int free_slot = 0;
    while (free_slot < kSlotCount && slots_[free_slot]) ++free_slot;
    if (free_slot == kSlotCount) return false;

    LibraryLocation location = LocateLibrary(name_cp932, program_folder_);
    if ((location.outcome == LibraryLocation::Outcome::NotFound ||
         location.outcome == LibraryLocation::Outcome::Unusable) &&
        !library_folder_.empty()) {
        LibraryLocation installed = LocateLibrary(name_cp932, library_folder_);
        // What the first folders hold that cannot be loaded is told when the
        // library folder has nothing better.
        if (installed.outcome != LibraryLocation::Outcome::NotFound &&
            (location.outcome == LibraryLocation::Outcome::NotFound ||
             installed.outcome != LibraryLocation::Outcome::Unusable)) {
            location = std::move(installed);
        }
    }
    // What is said about the name on stderr leads with the statement, so that
    // a line names the LIB it comes from.
    const std::string statement = std::string("LIB ") + name_cp932;
    if (location.outcome == LibraryLocation::Outcome::Refused) {
        Lorquin::ShowMessage(name_cp932, kLibraryOutsideFoldersMessage);
        return false;
    }
    if (location.outcome == LibraryLocation::Outcome::LinksOutside) {
        // The same refusal as a name that leaves the folders, only reached
        // through a link: the same message, and where the link leads.
        Lorquin::ShowMessage(name_cp932, kLibraryOutsideFoldersMessage);
        Lorquin::TellOnStderrAbout(statement.c_str(),
                                   "%s leads outside the game folder and the program's folder, to %s",
                                   location.path.c_str(), location.target.c_str());
        return false;
    }
    if (location.outcome == LibraryLocation::Outcome::NotFound) {
        // Scripts are not told: the keywords of the library then end in the
        // message for an undefined word. The reason still helps the author.
        Lorquin::TellOnStderrAbout(statement.c_str(), "no such library");
        return false;
    }
    if (location.outcome == LibraryLocation::Outcome::Unusable) {
        Lorquin::TellOnStderrAbout(statement.c_str(), "%s %s", location.path.c_str(),
                                   location.reason.c_str());
        return false;
    }
    std::string error;
    slots_[free_slot] = SharedLibrary::Open(location.path, &error);
    if (!slots_[free_slot]) {
        Lorquin::TellOnStderrAbout(statement.c_str(), "%s", error.c_str());
        return false;
    }
    names_[free_slot] = name_cp932;
    return true;
}

template <EntryPoint kEntry> EntryPointType<kEntry> PluginModules::Entry(int slot) const {
    // The symbol's address is the function the contract's type names.
    return reinterpret_cast<EntryPointType<kEntry>>(
        slots_[slot]->FindSymbol(EntryPointName(static_cast<int>(kEntry))));
}

void PluginModules::Bind(RequestProc request, VariableTables& tables) {
    struct Counts {
        int integers = 0;
        int texts = 0;
    };
    std::vector<Counts> counts;
    std::vector<int> refused;
    // Summed in 64 bits: a module may answer any int, and two large answers
    // must not wrap into a small table.
    std::int64_t integer_count = VariableTables::kScriptIntegers;
    std::int64_t text_count = VariableTables::kScriptTexts;
    for (int slot = 0; slot < kSlotCount && slots_[slot]; ++slot) {
        if (auto set_request = Entry<EntryPoint::SetPluginRequest>(slot)) {
            set_request(request);
        }
        Counts module;
        if (auto get_count = Entry<EntryPoint::GetDataCount>(slot)) {
            module.integers = get_count();
        }
        if (auto get_count = Entry<EntryPoint::GetTextCount>(slot)) {
            module.texts = get_count();
        }
        // A negative count would hand the module a block that overlaps its
        // neighbour's or lies before the table; it asks for nothing instead.
        if (module.integers < 0) module.integers = 0;
        if (module.texts < 0) module.texts = 0;
        if (integer_count + module.integers > VariableTables::kMaxIntegers ||
            text_count + module.texts > VariableTables::kMaxTexts) {
            RefuseForItsCounts(slot, module.integers, module.texts);
            refused.push_back(slot);
            continue;
        }
        integer_count += module.integers;
        text_count += module.texts;
        counts.push_back(module);
    }
    SetAside(refused);

    tables.Build(static_cast<int>(integer_count) - VariableTables::kScriptIntegers,
                 static_cast<int>(text_count) - VariableTables::kScriptTexts);

    int integer_start = VariableTables::kScriptIntegers;
    int text_start = VariableTables::kScriptTexts;
    for (int slot = 0; slot < static_cast<int>(counts.size()); ++slot) {
        if (auto set_area = Entry<EntryPoint::SetDataArea>(slot)) {
            set_area(tables.Integer(integer_start));
        }
        if (auto set_area = Entry<EntryPoint::SetTextArea>(slot)) {
            set_area(tables.Text(text_start));
        }
        integer_start += counts[slot].integers;
        text_start += counts[slot].texts;
    }
}

void PluginModules::RefuseForItsCounts(int slot, int integers, int texts) const {
    const std::string statement = "LIB " + names_[slot];
    Lorquin::TellOnStderrAbout(
        statement.c_str(),
        "the module asks for %d integer and %d text variables; the tables hold at most %d and %d in all",
        integers, texts, VariableTables::kMaxIntegers, VariableTables::kMaxTexts);
    Lorquin::ShowMessage(names_[slot].c_str(), kTooManyVariablesMessage);
}

void PluginModules::SetAside(const std::vector<int>& refused_slots) {
    if (refused_slots.empty()) return;
    // Kept loaded, not unloaded: objects it made under an earlier LIB may
    // still run its code. It is asked nothing more, and the modules behind
    // it move up so that the filled slots stay in one run.
    std::array<std::unique_ptr<SharedLibrary>, kSlotCount> kept;
    std::array<std::string, kSlotCount> kept_names;
    int next = 0;
    std::size_t refused = 0;
    for (int slot = 0; slot < kSlotCount && slots_[slot]; ++slot) {
        if (refused < refused_slots.size() && refused_slots[refused] == slot) {
            ++refused;
            set_aside_.push_back(std::move(slots_[slot]));
            continue;
        }
        kept[next] = std::move(slots_[slot]);
        kept_names[next] = std::move(names_[slot]);
        ++next;
    }
    slots_ = std::move(kept);
    names_ = std::move(kept_names);
}

void PluginModules::BeginFrame() const {
    for (int slot = 0; slot < kSlotCount && slots_[slot]; ++slot) {
        if (auto begin_frame = Entry<EntryPoint::BeginFrame>(slot)) {
            begin_frame();
        }
    }
}

ObjectFactory PluginModules::FindObjectFactory(char* keyword) const {
    for (int slot = 0; slot < kSlotCount && slots_[slot]; ++slot) {
        auto find = Entry<EntryPoint::FindObjectFactory>(slot);
        if (!find) continue;
        if (ObjectFactory factory = find(keyword)) return factory;
    }
    return nullptr;
}

void PluginModules::Release() {
    for (int slot = 0; slot < kSlotCount && slots_[slot]; ++slot) {
        slots_[slot].reset();
        names_[slot].clear();
    }
    set_aside_.clear();
}

int PluginModules::Count() const {
    int count = 0;
    while (count < kSlotCount && slots_[count]) ++count;
    return count;
}

}  // namespace Quenmoor
