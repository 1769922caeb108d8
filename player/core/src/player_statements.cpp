// The player's own statements: loops, returns, object deletion, the window
// title, pack archives, plug-in libraries and the plug-ins' object keywords.
#include <quenmoor/script_runner.h>

#include <cstdint>
#include <string>
#include <vector>

#include <lorquin/comp_type.h>
#include <lorquin/decode_text.h>
#include <lorquin/os/encoding.h>
#include <lorquin/os/file_listing.h>
#include <lorquin/os/message.h>
#include <lorquin/pack_read.h>
#include <lorquin/shared_state.h>

#include "src/player_messages.h"

namespace Quenmoor {
namespace {

enum Statement {
    kContinue = 0,
    kDelete = 1,
    kPackFile = 2,
    kPackAuto = 3,
    kLib = 4,
    kFor = 5,
    kForEnd = 6,
    kBreak = 7,
    kObjectKeyword = 8,
    kName = 9,
};

constexpr Lorquin::CompType kStatements[] = {
    {"CONTINUE", kContinue}, {"DELETE", kDelete}, {"PACKFILE", kPackFile}, {"PACKAUTO", kPackAuto},
    {"LIB", kLib},           {"FOR", kFor},       {"FOR_END", kForEnd},    {"BREAK", kBreak},
    {"NAME", kName},         {nullptr, 0},
};

// Reads statements up to and including the first FOR_END ahead (nested loops
// are not counted), or to the end of the script.
void SkipToForEnd(Lorquin::vynDecode& script) {
    while (script.line()) {
        const char* word = script.word();
        if (word && Lorquin::DecodeText::comp(word, "FOR_END")) return;
    }
}

// One step towards the end value, wrapping in 32 bits like every integer
// operation of the script.
std::int32_t StepTowards(std::int32_t value, std::int32_t end_value) {
    const auto bits = static_cast<std::uint32_t>(value);
    return static_cast<std::int32_t>(value > end_value ? bits - 1u : bits + 1u);
}

}  // namespace

bool ScriptRunner::Decode(char* word, Lorquin::vynDecode& script) {
    int statement = Lorquin::DecodeText::comp(word, kStatements);
    ObjectFactory factory = nullptr;
    if (statement < 0) {
        factory = modules_.FindObjectFactory(word);
        if (!factory) return false;
        statement = kObjectKeyword;
    }
    switch (statement) {
    case kContinue: ContinueStatement(script); break;
    case kDelete: DeleteStatement(script); break;
    case kPackFile: PackFileStatement(script); break;
    case kPackAuto: PackAutoStatement(); break;
    case kLib: LibStatement(script); break;
    case kFor: ForStatement(script); break;
    case kForEnd: ForEndStatement(script); break;
    case kBreak: SkipToForEnd(script); break;
    case kObjectKeyword: CreateObjects(word, factory, script); break;
    case kName: NameStatement(script); break;
    }
    return true;
}

void ScriptRunner::ContinueStatement(Lorquin::vynDecode& script) {
    if (history_.empty()) return;
    script.set_scr_top(history_.front());
    history_.pop_front();
}

void ScriptRunner::DeleteStatement(Lorquin::vynDecode& script) {
    char* name = script.word();
    DeleteObject(name);
    if (!name) return;
    while ((name = script.word())) DeleteObject(name);
}

void ScriptRunner::NameStatement(Lorquin::vynDecode& script) {
    const char* title = script.word();
    if (set_window_title_) set_window_title_(title);
}

void ScriptRunner::PackFileStatement(Lorquin::vynDecode& script) {
    script.word();  // the first word names nothing
    while (const char* archive = script.word()) {
        vynPackRead::AdditionPackRead(archive);
        GetFlagList().flags |= Lorquin::FLAG_PACK;
    }
}

void ScriptRunner::PackAutoStatement() {
    bool found = false;
    // Sorted, so that the archive that wins a shared entry name is the same
    // on every machine.
    std::string error;
    const std::vector<Lorquin::DirectoryEntry> entries = Lorquin::ListFolder("", ".vyn", &error);
    if (!error.empty()) {
        // Without a word the game would go on as if it had no archives.
        Lorquin::ShowMessage(("PACKAUTO: " + error).c_str(), kFolderNotListedCaption);
    }
    for (const Lorquin::DirectoryEntry& entry : entries) {
        if (entry.is_directory) continue;
        if (!found) {
            GetFlagList().flags |= Lorquin::FLAG_PACK;
            found = true;
        }
        vynPackRead::AdditionPackRead(Lorquin::Utf8ToCp932(entry.name).c_str());
    }
}

void ScriptRunner::LibStatement(Lorquin::vynDecode& script) {
    while (const char* name = script.word()) modules_.Load(name);
    modules_.Bind(request_, tables_);
}

bool ScriptRunner::SelectLoop(Lorquin::vynDecode& script, std::int32_t*& variable, int& end_value) {
    const char* variable_word = script.word();
    int index = variable_word ? ATOI(variable_word + 1) : 0;
    end_value = ATOI(script.word());
    // Before the first LIB there is no table to count in.
    if (!GetDataList()) return false;
    if (index > GetDataListSize() - 1) index = GetDataListSize() - 1;
    if (index < 0) index = 0;
    variable = GetDataList() + index;
    return true;
}

void ScriptRunner::ForStatement(Lorquin::vynDecode& script) {
    PushHistory(script.get_scr_top_bef());
    std::int32_t* variable = nullptr;
    int end_value = 0;
    // Without a table the loop cannot count: it runs like one that is
    // already at its end value, so its body is passed over.
    if (!SelectLoop(script, variable, end_value) || *variable == end_value) SkipToForEnd(script);
}

void ScriptRunner::ForEndStatement(Lorquin::vynDecode& script) {
    // No table means no FOR could have counted: the FOR_END is passed over
    // instead of stepping nothing forever.
    if (history_.empty() || !GetDataList()) return;
    script.set_scr_top(history_.front());
    // The newest position may be the end of the script (a jump made by the
    // last statement); reading stops there.
    if (!script.line()) return;
    script.word();  // FOR
    std::int32_t* variable = nullptr;
    int end_value = 0;
    if (!SelectLoop(script, variable, end_value)) return;
    *variable = StepTowards(*variable, end_value);
    if (*variable == end_value) {
        SkipToForEnd(script);
        history_.pop_front();
    }
}

}  // namespace Quenmoor
