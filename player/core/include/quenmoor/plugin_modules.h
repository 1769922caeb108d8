#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <quenmoor_host/plugin_entry_points.h>
#include <quenmoor_host/request_codes.h>

namespace Quenmoor {

class SharedLibrary;
class VariableTables;

// The command plug-ins in load order, in at most eight slots. Entry points
// are looked up by number at every call; a module that lacks one is passed
// over for that call.
class PluginModules {
public:
    static constexpr int kSlotCount = 8;

    // `program_folder`: where plug-ins are looked for after the game folder;
    // empty: the running program's folder, and after it the folder where an
    // installed player keeps its libraries and plug-ins.
    explicit PluginModules(std::string program_folder);
    // `library_folder`: searched last, after the program's folder.
    PluginModules(std::string program_folder, std::string library_folder);
    PluginModules(const PluginModules&) = delete;
    PluginModules& operator=(const PluginModules&) = delete;
    // Unloads in load order.
    ~PluginModules();

    // Loads the library a LIB statement names into the first free slot. A
    // ninth library, or one that cannot be found or loaded, is passed over
    // (false); a name that leaves the allowed folders is refused with a
    // message.
    bool Load(const char* name_cp932);
    // For every module: entries 5, 1 and 3; then new tables; then, module by
    // module, entries 2 and 4 with the start of its blocks. A module whose
    // counts would take a table past its limit is refused with a message and
    // set aside: it keeps no slot and is asked nothing more.
    void Bind(RequestProc request, VariableTables& tables);
    // Entry 7 of every module, in load order.
    void BeginFrame() const;
    // Entry 6 of every module in load order; the first factory found.
    ObjectFactory FindObjectFactory(char* keyword) const;
    // Unloads every module in load order.
    void Release();

    int Count() const;

private:
    // The entry point of the module in `slot` as its contract type; null
    // when the module does not export it.
    template <EntryPoint kEntry> EntryPointType<kEntry> Entry(int slot) const;
    void RefuseForItsCounts(int slot, int integers, int texts) const;
    // Takes the modules of these slots (ascending) out of the slots.
    void SetAside(const std::vector<int>& refused_slots);

    std::string program_folder_;
    std::string library_folder_;
    std::array<std::unique_ptr<SharedLibrary>, kSlotCount> slots_;
    // The name each slot's module was loaded under, for messages.
    std::array<std::string, kSlotCount> names_;
    // Refused modules, unloaded with the others.
    std::vector<std::unique_ptr<SharedLibrary>> set_aside_;
};

}  // namespace Quenmoor
