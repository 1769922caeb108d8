#include <quenmoor/script_runner.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include <fennisk/quad_vertex.h>
#include <fennisk/render_device.h>
#include <lorquin/cp932_lead_byte.h>
#include <lorquin/decode_text.h>
#include <lorquin/memory_budget.h>
#include <lorquin/os/encoding.h>
#include <lorquin/os/message.h>
#include <lorquin/pack_read.h>
#include <lorquin/run_outcome.h>
#include <lorquin/shared_state.h>
#include <quenmoor/named_object.h>
#include <quenmoor_host/request_answers.h>

#include "src/player_messages.h"
#include "src/update_pass.h"

namespace Quenmoor {
namespace {

// Every object is counted as this much against the memory budget: the
// player's record of it, what the plug-in's object holds besides its
// pictures and text surfaces (which count on their own), and what drawing it
// takes in every frame (about 2.6 KB for a rectangle on the software
// renderer).
constexpr std::uint64_t kObjectBytes = 4096;

std::uint32_t& Flags() { return GetFlagList().flags; }

// The first '[' of a name that is a real bracket, not the trail byte of a
// two-byte character; null when there is none.
char* FindOpeningBracket(char* name) {
    for (char* p = name; *p; ++p) {
        if (Lorquin::IsCp932LeadByte(static_cast<unsigned char>(*p))) {
            if (!p[1]) return nullptr;
            ++p;
            continue;
        }
        if (*p == '[') return p;
    }
    return nullptr;
}

// Cuts "name[expr]" into "name" and "expr" in place; returns "expr".
char* CutAtBracket(char* opening) {
    if (char* closing = std::strchr(opening + 1, ']')) *closing = '\0';
    *opening = '\0';
    return opening + 1;
}

// "name[index]" in the scratch buffer, cut to fit it.
char* IndexedName(const char* name, int index) {
    std::snprintf(GetBuffer(), Lorquin::kBufferSize, "%s[%d]", name, index);
    return GetBuffer();
}

}  // namespace

ScriptRunner::ScriptRunner(const char* folder, RequestProc request, RunnerHooks hooks)
    : decoder_(folder), modules_(std::move(hooks.program_folder)), request_(request),
      set_window_title_(std::move(hooks.set_window_title)), interrupted_hook_(std::move(hooks.interrupted)),
      stop_requested_hook_(std::move(hooks.stop_requested)) {
    // No variable table exists until the first LIB statement.
    GetDataList() = nullptr;
    GetTextList() = nullptr;
    // A large script takes seconds to read, and a long run of lines seconds
    // to pass over: a signal is asked about per file and per piece read, and
    // per 64 KB of lines passed over, as it is per statement.
    decoder_.AskWhileReading(stop_requested_hook_);
    if (!decoder_.pack() && !decoder_.LoadStopped() && !decoder_.Refused()) decoder_.load();
    if (decoder_.LoadStopped()) {
        interrupted_ = true;
        return;
    }
    if (decoder_.Refused()) {
        // The file that passed the limit has been named.
        Lorquin::EndRunOnMistake();
        return;
    }
    if (decoder_.NoSourceRead()) {
        // Each file that could not be read has been named already; a game
        // without its script must not look like one that ended as meant.
        Lorquin::ShowMessage(folder ? folder : "", kNoReadableScriptCaption);
        Lorquin::EndRunOnMistake();
        return;
    }
    Run(decoder_);
}

ScriptRunner::~ScriptRunner() {
    // Objects first: they were made by the plug-ins, whose code must still be
    // loaded while they are destroyed.
    DeleteObject(nullptr);
    tables_.Release();
    vynPackRead::ClearPackRead();
    modules_.Release();
}

void ScriptRunner::Run(Lorquin::vynDecode& script) {
    for (;;) {
        if (Flags() & Lorquin::FLAG_STOP) return;
        if (CheckInterruption()) return;
        if (!script.line()) {
            // The stop was said while lines were passed over.
            if (script.ReadingStopped()) interrupted_ = true;
            return;
        }
        char* word = script.word();
        if (!word || word[0] == '*') continue;
        if (Lorquin::DecodeText::comp(word, "exit")) {
            Flags() |= Lorquin::FLAG_STOP;
            return;
        }
        if (Lorquin::DecodeText::comp(word, "wait")) {
            Flags() |= Lorquin::FLAG_STOP | Lorquin::FLAG_WAIT;
            return;
        }
        if (def_decode(word, script)) continue;
        if (Decode(word, script)) continue;
        if (NamedObject* object = FindObject(word)) {
            object->ParseBlock(script, [this] { return CheckInterruption(); });
            continue;
        }
        // An object that began showing a text stops the reading; whatever
        // follows is read when the script resumes.
        if (Flags() & Lorquin::FLAG_STOP) return;
        ReportUndefinedWord(word);
        return;
    }
}

bool ScriptRunner::Update() {
    bool active = false;
    int passes = 1;
    for (int pass = 0; pass < passes; ++pass) {
        BeginPass(request_);
        modules_.BeginFrame();
        active = false;
        // Highest priority first, so the object drawn on top sees the mouse
        // first; every object is updated, busy or not.
        for (std::size_t i = objects_.Size(); i-- > 0;) {
            if (StopRequestedBetweenObjects(i)) return active;
            if (objects_.At(i).Update()) active = true;
        }
        if (Flags() & Lorquin::FLAG_SKIP) {
            passes = 3;
            Flags() |= Lorquin::FLAG_CLICK_NEXT;
        }
    }

    if (Fennisk::RenderDevice* device = AskHost<REQUEST_DEVICE>(request_)) device->SetTexture(nullptr);

    if (!active && GetScriptIndex()) {
        // The label belongs to the object that asked for the jump; the jump
        // works on its own copy of it.
        if (GetScriptIndex()[0] != '\0') jump(GetScriptIndex(), decoder_);
        GetScriptIndex() = nullptr;
        ClearWait();
        modules_.BeginFrame();
        Run(decoder_);
    }

    if (Flags() & Lorquin::FLAG_SORT) objects_.Sort();
    return active;
}

void ScriptRunner::Draw() {
    if (Fennisk::RenderDevice* device = AskHost<REQUEST_DEVICE>(request_))
        device->SetVertexFormat(Fennisk::VERTEX_FORMAT_TEXTURED);
    for (std::size_t i = 0; i < objects_.Size(); ++i) {
        if (StopRequestedBetweenObjects(i)) return;
        objects_.At(i).Draw();
    }
}

bool ScriptRunner::StopRequestedBetweenObjects(std::size_t position) {
    if (interrupted_) return true;
    if (position % kObjectsPerStopQuestion != 0 || !stop_requested_hook_ || !stop_requested_hook_())
        return false;
    interrupted_ = true;
    return true;
}

void ScriptRunner::jump(const char* label, Lorquin::vynDecode& script) {
    if (label && label[0] != '!') PushHistory(script.get_scr_top());
    vynDefault::jump(label, script);
}

bool ScriptRunner::CheckInterruption() {
    if (interrupted_) return true;
    // A stop said while a skip or a label search passed over lines.
    if (decoder_.ReadingStopped() || (stop_requested_hook_ && stop_requested_hook_())) {
        interrupted_ = true;
        return true;
    }
    if (!interrupted_hook_ || ++steps_since_check_ < kStepsPerInterruptionCheck) return false;
    steps_since_check_ = 0;
    interrupted_ = interrupted_hook_();
    return interrupted_;
}

void ScriptRunner::PushHistory(int offset) {
    if (history_.size() == kHistoryDepth) history_.pop_back();
    history_.push_front(offset);
}

void ScriptRunner::AddObject(std::unique_ptr<NamedObject> object) { objects_.Add(std::move(object)); }

NamedObject* ScriptRunner::FindObject(char* name) {
    if (!name) return nullptr;
    return objects_.FindNewest(ExpandName(name));
}

void ScriptRunner::DeleteObject(char* name) {
    bool destroyed = false;
    if (!name) {
        destroyed = !objects_.Empty();
        objects_.DestroyAll();
    } else {
        destroyed = objects_.DestroyOldest(ExpandName(name));
    }
    // A pending jump label is lent by an object and may live inside it. One
    // requested while statements are read is never taken (the next pass start
    // drops it), so forgetting it loses nothing and no one can read it after
    // its object is gone.
    if (destroyed) GetScriptIndex() = nullptr;
}

char* ScriptRunner::ExpandName(char* name) {
    if (!name) return nullptr;
    char* opening = FindOpeningBracket(name);
    if (!opening) return name;
    const int index = ATOI(CutAtBracket(opening));
    if (name == GetBuffer()) {
        const std::string bare = name;
        return IndexedName(bare.c_str(), index);
    }
    return IndexedName(name, index);
}

int ScriptRunner::ArrayCount(char* name) {
    if (!name) return -1;
    char* opening = FindOpeningBracket(name);
    if (!opening) return -1;
    return ATOI(CutAtBracket(opening));
}

void ScriptRunner::AddNamedObject(const char* name, Lorquin::vynDefault* object, Lorquin::MemoryShare share) {
    if (!object) return;
    if (!name) {
        delete object;
        return;
    }
    AddObject(std::make_unique<NamedObject>(name, object, std::move(share)));
}

void ScriptRunner::CreateObjects(const char* keyword, ObjectFactory factory, Lorquin::vynDecode& script) {
    const char* shown_keyword_bytes = keyword ? keyword : "";
    while (char* name = script.word()) {
        if (interrupted_) return;
        // The object `name`, or `name[index]` for an index of 0 or more, with
        // its share of the budget; false, making nothing, when the budget
        // cannot spare it.
        const auto make = [this, factory, name](int index) {
            Lorquin::MemoryShare share;
            if (!share.Grow(kObjectBytes)) return false;
            // Made before its indexed name: a factory may use the scratch
            // buffer that holds it.
            Lorquin::vynDefault* object = factory();
            AddNamedObject(index < 0 ? name : IndexedName(name, index), object, std::move(share));
            return true;
        };
        const int count = ArrayCount(name);
        if (count < 0) {
            if (!make(-1)) {
                const std::string statement = std::string(shown_keyword_bytes) + " " + name;
                Lorquin::TellOnStderrAbout(statement.c_str(), "not created: %s",
                                           Lorquin::BudgetRefusalReason().c_str());
            }
            continue;
        }
        for (int i = 0; i < count; ++i) {
            // An array may be as large as an int counts.
            if (CheckInterruption()) return;
            if (!make(i)) {
                // One message for the rest of the array.
                const std::string statement = std::string(shown_keyword_bytes) + " " + name + "[" +
                                              std::to_string(i) + "] to " + name + "[" +
                                              std::to_string(count - 1) + "]";
                Lorquin::TellOnStderrAbout(statement.c_str(), "not created: %s",
                                           Lorquin::BudgetRefusalReason().c_str());
                break;
            }
        }
    }
}

}  // namespace Quenmoor
