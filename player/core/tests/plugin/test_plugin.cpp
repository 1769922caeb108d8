// A command plug-in for the player's tests. It reports every entry-point
// call and everything its objects are asked to do through
// QuenmoorTestPluginEvent, a function of the test program, as texts such as
// "A5" (entry 5 of plug-in A), "A2:32" (its integer block starts at entry
// 32), "A1.update" (object A1 updated), "A.unload".
//
// Objects report as their tag and a number in creation order ("A1"), the
// ECHO object as "log".
//
// Keywords: FAKE (a plain object), FIRST (takes its statement in
// first_decode and stops the reading, like a text being shown), ECHO (takes
// its statement in first_decode and reports the word: "%n" as the value of
// variable n, "%sn" as text slot n), CONTINUE and
// endif (known to the plug-in, but the player's and the engine's own
// statements must win), and "<tag>ONLY" (known to this variant alone).
//
// Block statements of the objects:
//   tag NAME          the name the object reports under (default: tag and a number)
//   busy N            busy for its next N updates
//   skip N [M]        sets FLAG_SKIP during its N-th (to M-th) update from now
//   jump_at N LABEL   asks for a jump to LABEL ("-" for an empty label) during its N-th update
//   jump_now LABEL    asks for the jump at once
//   stop              sets FLAG_STOP
//   watch             reports the flag word at every update
//   say WORD          reports the word
//   quiet             stops reporting its updates and drawing
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include <lorquin/decode_text.h>
#include <lorquin/flag_list.h>
#include <lorquin/shared_state.h>
#include <lorquin/vyn_decode.h>
#include <lorquin/vyn_default.h>
#include <quenmoor_host/plugin_entry_points.h>

#ifndef TEST_PLUGIN_TAG
#define TEST_PLUGIN_TAG "A"
#endif
#ifndef TEST_PLUGIN_DATA_COUNT
#define TEST_PLUGIN_DATA_COUNT 0
#endif
#ifndef TEST_PLUGIN_TEXT_COUNT
#define TEST_PLUGIN_TEXT_COUNT 0
#endif

#define PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

extern "C" void QuenmoorTestPluginEvent(const char* event);

namespace {

void Report(const std::string& event) { QuenmoorTestPluginEvent(event.c_str()); }

// "<name><what><detail>", e.g. "A1.say hello". Composed with snprintf, so
// that names stay in fixed buffers like the real plug-in's.
void Report(const char* name, const char* what, const char* detail = "") {
    char event[160];
    std::snprintf(event, sizeof event, "%s%s%s", name, what, detail ? detail : "");
    QuenmoorTestPluginEvent(event);
}

RequestProc g_request = nullptr;
std::int32_t* g_data_area = nullptr;
int g_object_count = 0;

class FakeObject : public Lorquin::vynDefault {
public:
    enum class Kind { Plain, First, Echo };

    explicit FakeObject(Kind kind) : kind_(kind) {
        // The echo object only reports what it echoes, so that it does not
        // clutter the order of the others.
        if (kind_ == Kind::Echo) {
            SetName("log");
            return;
        }
        std::snprintf(name_, sizeof name_, "%s%d", TEST_PLUGIN_TAG, ++g_object_count);
        Report(name_, ".create");
    }
    ~FakeObject() override {
        if (kind_ != Kind::Echo) Report(name_, ".destroy");
    }

    bool Update() override {
        ++updates_;
        if (kind_ != Kind::Echo && !quiet_) Report(name_, ".update");
        std::uint32_t& flags = GetFlagList().flags;
        if (watch_) {
            char text[16];
            std::snprintf(text, sizeof text, "%#x", static_cast<unsigned>(flags));
            Report(name_, ".flags=", text);
        }
        if (updates_ >= skip_from_ && updates_ <= skip_to_) flags |= Lorquin::FLAG_SKIP;
        if (updates_ == jump_at_) SetScriptIndex(label_);
        if (busy_ > 0) {
            --busy_;
            return true;
        }
        return false;
    }

    void Draw() override {
        if (kind_ != Kind::Echo && !quiet_) Report(name_, ".draw");
    }

    bool first_decode(Lorquin::vynDecode& script) override {
        if (kind_ == Kind::Plain) return false;
        char* word = script.word();
        if (kind_ == Kind::Echo) {
            Report(name_, ".echo ", Value(word).c_str());
            return true;
        }
        Report(name_, ".first ", word);
        GetFlagList().flags |= Lorquin::FLAG_STOP;
        return true;
    }

    bool Decode(char* word, Lorquin::vynDecode& script) override {
        using Lorquin::DecodeText;
        if (DecodeText::comp(word, "tag")) {
            SetName(script.word());
        } else if (DecodeText::comp(word, "busy")) {
            busy_ = ATOI(script.word());
        } else if (DecodeText::comp(word, "skip")) {
            skip_from_ = updates_ + ATOI(script.word());
            const char* to = script.word();
            skip_to_ = to ? updates_ + ATOI(to) : skip_from_;
        } else if (DecodeText::comp(word, "jump_at")) {
            jump_at_ = updates_ + ATOI(script.word());
            SetLabel(script.word());
        } else if (DecodeText::comp(word, "jump_now")) {
            SetLabel(script.word());
            SetScriptIndex(label_);
        } else if (DecodeText::comp(word, "stop")) {
            GetFlagList().flags |= Lorquin::FLAG_STOP;
        } else if (DecodeText::comp(word, "quiet")) {
            quiet_ = true;
        } else if (DecodeText::comp(word, "watch")) {
            watch_ = true;
        } else if (DecodeText::comp(word, "say")) {
            const char* said = script.word();
            Report(name_, ".say ", said);
        } else {
            return false;
        }
        return true;
    }

private:
    std::string Value(char* word) {
        if (!word) return "";
        if (word[0] == '%' && (word[1] == 's' || word[1] == 'S')) return ATOS(word);
        if (word[0] == '%') return std::to_string(ATOI(word));
        return word;
    }

    void SetName(const char* name) { std::snprintf(name_, sizeof name_, "%s", name ? name : ""); }

    void SetLabel(const char* label) {
        if (!label || std::strcmp(label, "-") == 0) label = "";
        std::snprintf(label_, sizeof label_, "%s", label);
    }

    char name_[32] = {};
    Kind kind_;
    bool watch_ = false;
    bool quiet_ = false;
    int updates_ = 0;
    int busy_ = 0;
    int skip_from_ = -1;
    int skip_to_ = -1;
    int jump_at_ = -1;
    char label_[32] = {};
};

extern "C" Lorquin::vynDefault* CreateFake() { return new FakeObject(FakeObject::Kind::Plain); }
extern "C" Lorquin::vynDefault* CreateFirst() { return new FakeObject(FakeObject::Kind::First); }
extern "C" Lorquin::vynDefault* CreateEcho() { return new FakeObject(FakeObject::Kind::Echo); }

struct Keyword {
    const char* word;
    ObjectFactory factory;
};

const Keyword kKeywords[] = {
    {"FAKE", CreateFake},     {"FIRST", CreateFirst}, {"ECHO", CreateEcho},
    {"CONTINUE", CreateFake}, {"endif", CreateFake},  {TEST_PLUGIN_TAG "ONLY", CreateFake},
    {nullptr, nullptr},
};

__attribute__((constructor)) void OnLoad() { Report(TEST_PLUGIN_TAG ".load"); }
__attribute__((destructor)) void OnUnload() { Report(TEST_PLUGIN_TAG ".unload"); }

}  // namespace

PLUGIN_EXPORT int32_t GetDataCount() {
    Report(TEST_PLUGIN_TAG "1");
    return TEST_PLUGIN_DATA_COUNT;
}

PLUGIN_EXPORT void SetDataArea(std::int32_t* area) {
    g_data_area = area;
    Report(TEST_PLUGIN_TAG "2:" + std::to_string(area - GetDataList()));
}

PLUGIN_EXPORT int32_t GetTextCount() {
    Report(TEST_PLUGIN_TAG "3");
    return TEST_PLUGIN_TEXT_COUNT;
}

PLUGIN_EXPORT void SetTextArea(char* area) {
    Report(TEST_PLUGIN_TAG "4:" + std::to_string((area - GetTextList()) / 32));
}

PLUGIN_EXPORT void SetPluginRequest(RequestProc request) {
    g_request = request;
    Report(TEST_PLUGIN_TAG "5");
}

PLUGIN_EXPORT ObjectFactory FindObjectFactory(char* word) {
    for (const Keyword* keyword = kKeywords; keyword->word; ++keyword) {
        if (Lorquin::DecodeText::comp(word, keyword->word)) return keyword->factory;
    }
    return nullptr;
}

// Also copies the flag word into the first variable of its block, so that a
// script can see what the plug-in sees.
PLUGIN_EXPORT void BeginFrame() {
    Report(TEST_PLUGIN_TAG "7");
    if (TEST_PLUGIN_DATA_COUNT > 0 && g_data_area)
        g_data_area[0] = static_cast<std::int32_t>(GetFlagList().flags);
}
