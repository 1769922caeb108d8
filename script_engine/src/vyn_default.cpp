#include <lorquin/vyn_default.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <lorquin/comp_type.h>
#include <lorquin/os/message.h>
#include <lorquin/run_outcome.h>
#include <lorquin/shared_state.h>
#include <lorquin/vyn_decode.h>

namespace Lorquin {

namespace {

// The messages of the built-in statements, CP932. Each follows the word it
// is about.
// "\n未定義の比較演算子です"
constexpr char kUnknownComparison[] =
    "\n\x96\xa2\x92\xe8\x8b\x60\x82\xcc\x94\xe4\x8a\x72\x89\x89\x8e\x5a\x8e\x71\x82\xc5\x82\xb7";
// "\nこの命令は見つかりません"
constexpr char kUnknownCommand[] =
    "\n\x82\xb1\x82\xcc\x96\xbd\x97\xdf\x82\xcd\x8c\xa9\x82\xc2\x82\xa9\x82\xe8\x82\xdc\x82\xb9\x82\xf1";
// "\nこのインデックスorファイルは見つかりません"
constexpr char kLabelNotFound[] =
    "\n\x82\xb1\x82\xcc\x83\x43\x83\x93\x83\x66\x83\x62\x83\x4e\x83\x58\x6f\x72\x83\x74\x83\x40"
    "\x83\x43\x83\x8b\x82\xcd\x8c\xa9\x82\xc2\x82\xa9\x82\xe8\x82\xdc\x82\xb9\x82\xf1";

enum Keyword { kIf = 0, kElse = 1, kJump = 2, kEndif = 15 };
constexpr CompType kStatementKeywords[] = {{"if", kIf},       {"else", kElse}, {"elseif", kElse},
                                           {"endif", kEndif}, {"jump", kJump}, {nullptr, 0}};

enum SkipKeyword { kSkipIf = 0, kSkipEndif, kSkipElse, kSkipElseif };
constexpr const char* kSkipKeywords[] = {"if", "endif", "else", "elseif", nullptr};

constexpr const char* kIntegerOperators[] = {"=", "+", "-", "*", "/", "%", nullptr};
constexpr const char* kTextOperators[] = {"=", "+", nullptr};
constexpr const char* kComparisons[] = {"==", "!=", "<", ">", "<=", ">=", nullptr};

// The C library's atoi, without its undefined behaviour for numbers that do
// not fit: the value wraps to 32 bits instead.
int ParseInt(const char* text) {
    return static_cast<int>(static_cast<std::int32_t>(std::strtoll(text, nullptr, 10)));
}

// An index above the table gives the last entry, a negative one entry 0.
int ClampIndex(int n, int size) {
    const long long last = static_cast<long long>(size) - 1;
    long long i = n < last ? n : last;
    return i < 0 ? 0 : static_cast<int>(i);
}

// Variables used before the player has published a table have no storage:
// they read as 0 or empty and writes go nowhere.
std::int32_t* IntegerVariable(int n) {
    std::int32_t* table = GetDataList();
    return table ? table + ClampIndex(n, GetDataListSize()) : nullptr;
}

char* TextVariable(int n) {
    char* table = GetTextList();
    return table ? table + kTextSlotSize * static_cast<std::size_t>(ClampIndex(n, GetTextListSize()))
                 : nullptr;
}

void ShowWithMessage(const char* word, const char* message) {
    std::string text = word ? word : "";
    text += message;
    ShowMessage(text.c_str(), nullptr);
}

std::int32_t Wrap(std::uint32_t value) { return static_cast<std::int32_t>(value); }

// Applies integer operator `op` (index into kIntegerOperators). Sums and
// products wrap in 32 bits; a division or remainder by 0 leaves the value as
// it is, and so does nothing trap for the smallest value divided by -1.
void ApplyIntegerOperator(std::int32_t& entry, int op, std::int32_t value) {
    const std::uint32_t a = static_cast<std::uint32_t>(entry);
    const std::uint32_t b = static_cast<std::uint32_t>(value);
    switch (op) {
    case 0: entry = value; break;
    case 1: entry = Wrap(a + b); break;
    case 2: entry = Wrap(a - b); break;
    case 3: entry = Wrap(a * b); break;
    case 4:
        if (value == 0) break;
        entry = (entry == INT32_MIN && value == -1) ? INT32_MIN : entry / value;
        break;
    case 5:
        if (value == 0) break;
        entry = (value == -1) ? 0 : entry % value;
        break;
    default: break;
    }
}

// Copies `word` behind the text already in `slot`, keeping the slot's NUL.
void CopyIntoSlot(char* slot, std::size_t used, const char* word) {
    if (!word) return;
    const std::size_t room = kTextSlotSize - 1 - used;
    const std::size_t length = std::strlen(word);
    const std::size_t copied = length < room ? length : room;
    std::memcpy(slot + used, word, copied);
    std::memset(slot + used + copied, 0, kTextSlotSize - used - copied);
}

}  // namespace

bool vynDefault::first_decode(vynDecode&) { return false; }

int vynDefault::ATOI(const char* word) {
    if (!word) return 0;
    if (word[0] == '%') {
        const std::int32_t* variable = IntegerVariable(ParseInt(word + 1));
        return variable ? *variable : 0;
    }
    return ParseInt(word);
}

float vynDefault::ATOF(const char* word) {
    if (!word) return 0.0f;
    if (word[0] == '%') {
        const std::int32_t* variable = IntegerVariable(ParseInt(word + 1));
        return variable ? static_cast<float>(*variable) : 0.0f;
    }
    return std::strtof(word, nullptr);
}

char* vynDefault::ATOS(char* word) {
    if (!word) return nullptr;
    if (word[0] != '%') return word;
    char* buffer = GetBuffer();
    if (word[1] == 's') {
        if (char* slot = TextVariable(ParseInt(word + 2))) return slot;
        // No table yet: an empty text in the scratch buffer, which any write
        // of the caller cannot carry over into a variable.
        std::memset(buffer, 0, kTextSlotSize);
        return buffer;
    }
    std::snprintf(buffer, kBufferSize, "%d", ParseInt(word + 1));
    return buffer;
}

namespace {

// The condition of "if" and "elseif": "a", or "a op b". `atoi` is the
// object's ATOI, so an override is honoured.
template <typename Atoi> bool EvaluateCondition(vynDecode& script, Atoi atoi) {
    const int a = atoi(script.word());
    const char* op = script.word();
    if (!op) return a != 0;
    const int b = atoi(script.word());
    switch (DecodeText::comp(op, kComparisons)) {
    case 0: return a == b;
    case 1: return a != b;
    case 2: return a < b;
    case 3: return a > b;
    case 4: return a <= b;
    case 5: return a >= b;
    default:
        // An unknown operator makes the condition false, so neither its
        // block nor the rest of the chain's conditions run unchecked.
        ShowWithMessage(op, kUnknownComparison);
        return false;
    }
}

// After a false condition: runs to the "else", the "endif" or the first
// "elseif" whose condition holds, at the same depth. Inner if/endif pairs in
// the skipped statements are counted, so their "else" or "endif" does not
// end the skip.
template <typename Atoi> void SkipFalseBranch(vynDecode& script, Atoi atoi) {
    int depth = 0;
    while (script.line()) {
        switch (DecodeText::comp(script.word(), kSkipKeywords)) {
        case kSkipIf: ++depth; break;
        case kSkipEndif:
            if (depth == 0) return;
            --depth;
            break;
        case kSkipElse:
            if (depth == 0) return;
            break;
        case kSkipElseif:
            if (depth == 0 && EvaluateCondition(script, atoi)) return;
            break;
        default: break;
        }
    }
}

// After a block that ran: passes over the rest of the chain up to its
// "endif", counting inner if/endif pairs.
void SkipToMatchingEndif(vynDecode& script) {
    int depth = 1;
    while (script.line()) {
        switch (DecodeText::comp(script.word(), kSkipKeywords)) {
        case kSkipIf: ++depth; break;
        case kSkipEndif:
            if (--depth == 0) return;
            break;
        default: break;
        }
    }
}

}  // namespace

bool vynDefault::def_decode(const char* word, vynDecode& script) {
    if (!word) return false;
    if (word[0] == '#') return true;  // file header lines of a joined script

    if (word[0] == '%' && word[1] == 's') {
        // The slot number goes through ATOI, so "%s%3" names the slot whose
        // number is in integer variable 3.
        char* slot = TextVariable(ATOI(word + 2));
        const char* op = script.word();
        if (!slot) return true;
        if (!op) {
            std::memset(slot, 0, kTextSlotSize);
            return true;
        }
        // The text is copied as written (no ATOS): a 32-byte slot keeps at
        // most 31 bytes and its NUL.
        switch (DecodeText::comp(op, kTextOperators)) {
        case 0: {
            const char* value = script.word();
            CopyIntoSlot(slot, 0, value ? value : "");
            break;
        }
        case 1: CopyIntoSlot(slot, strnlen(slot, kTextSlotSize - 1), script.word()); break;
        default: break;
        }
        return true;
    }

    if (word[0] == '%') {
        std::int32_t* entry = IntegerVariable(ATOI(word + 1));
        const int op = DecodeText::comp(script.word(), kIntegerOperators);
        const std::int32_t value = ATOI(script.word());
        if (entry) ApplyIntegerOperator(*entry, op, value);
        return true;
    }

    auto atoi = [this](const char* w) { return ATOI(w); };
    switch (DecodeText::comp(word, kStatementKeywords)) {
    case kIf:
        if (!EvaluateCondition(script, atoi)) SkipFalseBranch(script, atoi);
        return true;
    case kElse: SkipToMatchingEndif(script); return true;
    case kEndif: return true;
    case kJump:
        // The jump keeps its own copy of the label, which lives in the
        // statement buffer that the search refills. A missing label matches
        // nothing.
        jump(script.word(), script);
        return true;
    default: return false;
    }
}

void vynDefault::jump(const char* label_argument, vynDecode& script) {
    // The label may live in the statement buffer that the search refills.
    const std::string label = label_argument ? label_argument : "";

    if (label[0] == '!') {
        if (DecodeText::comp(label.c_str(), "!click")) return;
        if (DecodeText::comp(label.c_str(), "!end")) {
            GetFlagList().flags |= FLAG_END;
            return;
        }
        ShowWithMessage(label.c_str(), kUnknownCommand);
        EndRunOnMistake();
        return;
    }

    // A label written with its mark ('*' or '#') is compared whole; a bare
    // name is compared with the word behind the statement's first character.
    const std::size_t skip = (label[0] == '#' || label[0] == '*') ? 0 : 1;
    // A label whose second character is '#' searches on from the current
    // statement instead of from the start.
    if (label.size() < 2 || label[1] != '#') script.ReStart();
    while (script.line()) {
        const char* first = script.word();
        if (!first || label.empty()) continue;
        if (DecodeText::comp(first + skip, label.c_str())) return;
    }
    // A search ended by a stop question is no missing label: the run ends.
    if (script.ReadingStopped()) return;
    ShowWithMessage(label.c_str(), kLabelNotFound);
    EndRunOnMistake();
}

}  // namespace Lorquin
