// Feeds arbitrary bytes to the tokenizer and to the built-in statements of a
// small host, with small variable tables (or none) published.
//
// Byte 0 chooses the tables: bit 7 set publishes none; otherwise bits 0-2
// give the integer count (0-7) and bits 3-4 the text slot count (0-3). The
// rest is the script text.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include <lorquin/decode_text.h>
#include <lorquin/shared_state.h>
#include <lorquin/vyn_decode.h>
#include <lorquin/vyn_default.h>

namespace {

class FuzzHost : public Lorquin::vynDefault {
public:
    bool Update() override { return false; }
    void Draw() override {}
    bool Decode(char*, Lorquin::vynDecode&) override { return false; }

    // Runs statements like the player's loop; a jump can loop forever, so
    // the number of statements is bounded.
    void Run(Lorquin::vynDecode& script) {
        for (int i = 0; i < 400 && script.line(); ++i) {
            char* word = script.word();
            if (!word) continue;
            if (def_decode(word, script)) {
                if (GetFlagList().flags & Lorquin::FLAG_END) return;
                continue;
            }
            // What the player and the plug-in do with the arguments of a
            // statement that is not built in.
            while (char* argument = script.word(",", 0)) {
                volatile int as_int = ATOI(argument);
                volatile float as_float = ATOF(argument);
                char* as_text = ATOS(argument);
                volatile std::size_t length = as_text ? std::strlen(as_text) : 0;
                (void)as_int;
                (void)as_float;
                (void)length;
            }
            static const Lorquin::CompType kTable[] = {{"a", 1}, {"ElseIf", 2}, {nullptr, 0}};
            static const char* const kList[] = {"x", "Y", nullptr};
            volatile int matched =
                Lorquin::DecodeText::comp(word, kTable) + Lorquin::DecodeText::comp(word, kList);
            (void)matched;
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t choice = data[0];
    const int integer_count = choice & 0x07;
    const int text_count = (choice >> 3) & 0x03;
    // Exactly the published sizes, so AddressSanitizer sees any index that
    // escapes its clamp.
    std::vector<std::int32_t> integers(static_cast<std::size_t>(integer_count));
    std::vector<char> texts(static_cast<std::size_t>(text_count) * Lorquin::kTextSlotSize);
    const bool publish = (choice & 0x80) == 0;
    // A published size of 0 still indexes entry 0: the player never
    // publishes an empty table, so such a run publishes none.
    GetDataList() = publish && integer_count > 0 ? integers.data() : nullptr;
    GetDataListSize() = publish ? integer_count : 0;
    GetTextList() = publish && text_count > 0 ? texts.data() : nullptr;
    GetTextListSize() = publish ? text_count : 0;
    GetFlagList().flags = 0;

    {
        Lorquin::vynDecode script(nullptr);
        script.LoadText(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
        FuzzHost host;
        host.Run(script);
    }

    GetDataList() = nullptr;
    GetDataListSize() = 0;
    GetTextList() = nullptr;
    GetTextListSize() = 0;
    return 0;
}
