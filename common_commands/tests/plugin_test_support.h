#pragma once

// Helpers shared by the plug-in's unit tests: statements offered to an
// object, repeated text and a host that answers the request codes with a
// recording device. Scratch folders, scripts from a text, published
// variable tables, the message recorder and picture files come from the
// engine's and the graphics library's test libraries.

#include <string>
#include <string_view>
#include <vector>

#include <fennisk/testing/bmp_file.h>
#include <fennisk/testing/fake_host.h>
#include <fennisk/testing/recording_render_device.h>
#include <lorquin/testing/current_folder.h>
#include <lorquin/testing/message_recorder.h>
#include <lorquin/testing/published_tables.h>
#include <lorquin/testing/scratch_folder.h>
#include <lorquin/testing/script_text.h>
#include <lorquin/vyn_decode.h>
#include <lorquin/vyn_default.h>

#include "plugin/entry_points.h"
#include "shared/plugin_globals.h"

namespace pirrelt_test {

// Offers every statement of `source` to the object the way the player does
// inside an object's block: the first word to Decode. Returns what Decode
// answered for each statement.
inline std::vector<bool> RunBlock(Lorquin::vynDefault& object, std::string_view source) {
    Lorquin::Testing::ScriptText script(source);
    std::vector<bool> handled;
    while (script.line()) {
        char* word = script.word();
        if (word == nullptr) continue;
        handled.push_back(object.Decode(word, script));
    }
    return handled;
}

// `piece` written `count` times, for texts that fill a row or a surface.
inline std::string Repeat(const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

// The one-line form: the statement's first word is the object's name, the
// rest goes to first_decode.
inline bool RunFirstDecode(Lorquin::vynDefault& object, std::string_view statement) {
    Lorquin::Testing::ScriptText script(statement);
    script.line();
    script.word();  // the object's name
    return object.first_decode(script);
}

// The player for the tests: the fake host's answers (the 640 x 480 screen,
// a mouse) with a recording device. Installed through SetPluginRequest, as
// the player does, so the graphics library sees it too.
class FakeHost : public Fennisk::Testing::FakeHost {
public:
    FakeHost() {
        render_device = &device;
        SetPluginRequest(RequestFunction());
    }
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    Fennisk::Testing::RecordingRenderDevice device;
};

}  // namespace pirrelt_test
