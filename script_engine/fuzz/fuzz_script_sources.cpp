// Feeds arbitrary bytes to the script reader as its sources: either one
// scrambled script file or a folder of text files, written into a scratch
// folder and loaded the way the player loads a game.
//
// Byte 0, bit 0 clear: a folder. The rest is split at each 0x00 byte into
// name, text, name, text, ... (at most 8 files). A name keeps only letters,
// digits and the characters that sort differently when upper- or lower-cased
// (at most 24 of them) and gets ".txt" appended. The joined script must be
// every file, in the order of names compared upper-cased, each behind its
// header line.
// Bit 0 set: the rest is the scrambled file. Its text must be the bytes
// behind the 4-byte mask, every fourth one unscrambled, up to the first NUL.
// Either way every statement is read, and reading again from a statement's
// recorded start gives the same statement.

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <lorquin/os/message.h>
#include <lorquin/vyn_decode.h>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMostFiles = 8;
constexpr std::size_t kLongestName = 24;
constexpr std::size_t kMostStatements = 4000;

class ScriptProbe : public Lorquin::vynDecode {
public:
    ScriptProbe() : vynDecode("scr") {}
    std::string whole_text() const { return text ? std::string(text) : std::string(); }
};

// The scratch folder is the current folder for the whole run and goes
// with everything in it when the run ends.
class ScratchGame {
public:
    ScratchGame() {
        char pattern[] = "/tmp/fuzz_script_sources-XXXXXX";
        if (!mkdtemp(pattern) || chdir(pattern) != 0) std::abort();
        path_ = pattern;
    }
    ~ScratchGame() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

const fs::path& GameFolder() {
    static const ScratchGame game;
    return game.path();
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fclose(file) != 0)
        std::abort();
}

void ClearGame() {
    std::error_code ignored;
    fs::remove_all(GameFolder() / "scr", ignored);
    fs::remove(GameFolder() / "game.vys", ignored);
}

std::string NameFrom(std::string_view bytes) {
    static constexpr std::string_view kKept =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_[]^`!-.";
    std::string name;
    for (char c : bytes) {
        if (name.size() < kLongestName && kKept.find(c) != std::string_view::npos) name += c;
    }
    return name + ".txt";
}

// The order of names on the file system the games were made on.
bool UpperCasedLess(const std::string& a, const std::string& b) {
    const auto upper = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
    const bool shorter =
        std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) {
            return upper(static_cast<unsigned char>(x)) < upper(static_cast<unsigned char>(y));
        });
    const bool longer =
        std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [&](char x, char y) {
            return upper(static_cast<unsigned char>(x)) < upper(static_cast<unsigned char>(y));
        });
    if (shorter != longer) return shorter;
    return a < b;
}

std::string LoadFolder(std::string_view rest, ScriptProbe& script) {
    fs::create_directory(GameFolder() / "scr");
    std::map<std::string, std::string> files;
    while (!rest.empty() && files.size() < kMostFiles) {
        const std::size_t name_end = std::min(rest.find('\0'), rest.size());
        const std::string name = NameFrom(rest.substr(0, name_end));
        rest.remove_prefix(std::min(name_end + 1, rest.size()));
        const std::size_t text_end = std::min(rest.find('\0'), rest.size());
        files[name] = std::string(rest.substr(0, text_end));
        rest.remove_prefix(std::min(text_end + 1, rest.size()));
    }
    std::vector<std::string> names;
    for (const auto& [name, text] : files) {
        WriteFile(GameFolder() / "scr" / name, text);
        names.push_back(name);
    }
    std::sort(names.begin(), names.end(), &UpperCasedLess);
    std::string expected;
    for (const std::string& name : names) expected += "#" + name + "\n" + files[name] + "\n";

    script.load();
    return expected;
}

std::string LoadScrambled(std::string_view rest, ScriptProbe& script) {
    WriteFile(GameFolder() / "game.vys", rest);
    if (!script.pack()) std::abort();
    std::string expected;
    if (rest.size() > 4) {
        for (std::size_t i = 4; i < rest.size(); ++i) {
            const char c = (i - 4) % 4 == 0 ? static_cast<char>(rest[i] ^ rest[0]) : rest[i];
            if (c == '\0') break;
            expected += c;
        }
    }
    return expected;
}

void Quiet(const char*, const char*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Lorquin::SetMessagePresenter(&Quiet);
    GameFolder();
    ClearGame();

    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    ScriptProbe script;
    const std::string expected = (data[0] & 1) ? LoadScrambled(rest, script) : LoadFolder(rest, script);
    if (script.whole_text() != expected) std::abort();

    std::vector<std::pair<int, std::string>> statements;
    while (statements.size() < kMostStatements) {
        const char* statement = script.line();
        if (!statement) break;
        // Reading words cuts the statement buffer up, so keep a copy first.
        statements.emplace_back(script.get_scr_top_bef(), statement);
        const std::size_t length = statements.back().second.size();
        while (const char* word = script.word()) {
            if (std::strlen(word) > length) std::abort();
        }
    }
    for (const auto& [start, statement] : statements) {
        script.set_scr_top(start);
        const char* again = script.line();
        if (!again || statement != again) std::abort();
    }
    return 0;
}
