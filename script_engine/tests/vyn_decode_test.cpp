#include <lorquin/vyn_decode.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <lorquin/flag_list.h>
#include <lorquin/shared_state.h>
#include <lorquin/testing/current_folder.h>
#include <lorquin/testing/message_recorder.h>
#include <lorquin/testing/scratch_folder.h>
#include <lorquin/vyn_default.h>

#include "without_hanging.h"

namespace {

using Lorquin::Testing::CurrentFolder;
using Lorquin::Testing::MessageRecorder;
using Lorquin::Testing::ScratchFolder;
using Lorquin::Testing::ShownMessage;

// Lets the tests see the whole joined text, not only its statements.
class ScriptProbe : public Lorquin::vynDecode {
public:
    using vynDecode::vynDecode;
    std::string whole_text() const { return text ? std::string(text) : std::string("<null>"); }
};

std::vector<std::string> Statements(Lorquin::vynDecode& script) {
    std::vector<std::string> statements;
    while (char* statement = script.line()) statements.emplace_back(statement);
    return statements;
}

// A scrambled script file: the 32-bit mask, then the text with every fourth
// byte combined with the mask's low byte.
std::string Scramble(std::string_view plain, std::uint32_t mask) {
    std::string file;
    for (int shift = 0; shift < 32; shift += 8) file += static_cast<char>((mask >> shift) & 0xFF);
    for (std::size_t i = 0; i < plain.size(); ++i)
        file += static_cast<char>(i % 4 == 0 ? plain[i] ^ static_cast<char>(mask & 0xFF) : plain[i]);
    return file;
}

class VynDecodeTest : public ::testing::Test {
protected:
    ScratchFolder game;
    CurrentFolder in_game{game.Path()};
    MessageRecorder messages;
};

TEST_F(VynDecodeTest, FolderJoinsTextFilesInNameOrderWithHeaderLines) {
    game.Write("scr/b.txt", "y");
    game.Write("scr/a.txt", "x");
    game.Write("scr/C.TXT", "z1\r\nz2");
    game.Write("scr/notes.md", "not a script");
    game.MakeFolder("scr/z.txt");  // a folder named like a script is passed over
    game.Write("scr/z.txt/inner.txt", "hidden");

    ScriptProbe script("scr");
    script.load();

    EXPECT_EQ(script.whole_text(), "#a.txt\nx\n#b.txt\ny\n#C.TXT\nz1\r\nz2\n");
    EXPECT_EQ(Statements(script),
              (std::vector<std::string>{"#a.txt", "x", "#b.txt", "y", "#C.TXT", "z1", "z2"}));
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(VynDecodeTest, TextFromMemoryReplacesTheJoinedFolder) {
    game.Write("scr/a.txt", "from the file\nand more of it");

    ScriptProbe script("scr");
    script.load();
    ASSERT_TRUE(script.LoadText("one\ntwo"));

    EXPECT_EQ(script.whole_text(), "one\ntwo");
    EXPECT_EQ(Statements(script), (std::vector<std::string>{"one", "two"}));
    // Positions are offsets into the new text.
    script.set_scr_top(4);
    EXPECT_STREQ(script.line(), "two");
    EXPECT_EQ(script.get_scr_top_bef(), 4);
}

// A game whose "_init.txt" sets things up for "main.txt" was made where
// names sort upper-cased: "main.txt" starts the script, "_init.txt" follows.
TEST_F(VynDecodeTest, FolderJoinsInUpperCasedNameOrder) {
    game.Write("scr/_init.txt", "init");
    game.Write("scr/main.txt", "main");
    game.Write("scr/Zoo.txt", "zoo");
    game.Write("scr/[x].txt", "bracket");

    ScriptProbe script("scr");
    script.load();

    EXPECT_EQ(Statements(script), (std::vector<std::string>{"#main.txt", "main", "#Zoo.txt", "zoo",
                                                            "#[x].txt", "bracket", "#_init.txt", "init"}));
}

TEST_F(VynDecodeTest, HeaderLinesCarryFileNamesInShiftJis) {
    game.Write("scr/\u540d\u524d.txt", "hello");  // 名前.txt on disk, in UTF-8

    ScriptProbe script("scr");
    script.load();

    EXPECT_EQ(script.whole_text(), "#\x96\xBC\x91\x4F.txt\nhello\n");
}

// A name is read by the bytes its folder lists, whether or not it has a
// Shift-JIS spelling; its header line carries that spelling when there is
// one, else the name's own bytes (a lossy spelling could be another file's).
TEST_F(VynDecodeTest, EachFileIsReadByTheNameItsFolderLists) {
    struct Case {
        const char* what;
        std::string name;    // the bytes on disk
        std::string header;  // behind '#'
    };
    const Case cases[] = {
        {"a UTF-8 name with a Shift-JIS spelling", "\u540d\u524d.txt", "\x96\xBC\x91\x4F.txt"},
        {"a UTF-8 name without one", "10_\u00fc.txt", "10_\xC3\xBC.txt"},
        {"one whose nearest spelling names another file", "a\U0001F600.txt", "a\xF0\x9F\x98\x80.txt"},
        {"Shift-JIS bytes on disk", "\x96\xBC\x91\x4F.txt", "\x96\xBC\x91\x4F.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        CurrentFolder inside(folder.Path());
        MessageRecorder shown;
        folder.Write("scr/0.txt", "first");
        folder.Write("scr/" + c.name, "second");

        ScriptProbe script("scr");
        script.load();

        EXPECT_EQ(script.whole_text(), "#0.txt\nfirst\n#" + c.header + "\nsecond\n");
        EXPECT_TRUE(shown.Messages().empty());
    }
}

// A file that cannot be read is named as its folder lists it, readably,
// with the reason.
TEST_F(VynDecodeTest, AFileWithoutAShiftJisNameIsNamedReadablyWhenItFails) {
    struct Case {
        const char* what;
        std::string name;   // the bytes on disk
        std::string shown;  // the message's text
    };
    const Case cases[] = {
        {"a UTF-8 name without a Shift-JIS spelling", "10_\u00fc.txt", "scr\\10_\u00fc.txt"},
        {"Shift-JIS bytes on disk", "\x96\xBC\x91\x4F.txt", "scr\\\\x96\\xbc\\x91O.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        CurrentFolder inside(folder.Path());
        MessageRecorder shown;
        folder.MakeFolder("scr");
        ASSERT_TRUE(lorquin_test::MakeFifo(folder.PathOf("scr/" + c.name)));

        ScriptProbe script("scr");
        script.load();

        EXPECT_EQ(script.whole_text(), "");
        EXPECT_EQ(shown.Messages(), (std::vector<ShownMessage>{{c.shown, "a named pipe, not a file"}}));
    }
}

// Runs a script the way the player offers statements to the built-in ones,
// recording the words that are not built-in statements.
class RecordingHost : public Lorquin::vynDefault {
public:
    bool Update() override { return false; }
    void Draw() override {}
    bool Decode(char*, Lorquin::vynDecode&) override { return false; }

    std::vector<std::string> Run(Lorquin::vynDecode& script) {
        std::vector<std::string> ran;
        for (int i = 0; i < 100 && script.line(); ++i) {
            char* word = script.word();
            if (word && !def_decode(word, script)) ran.emplace_back(word);
        }
        return ran;
    }
};

TEST_F(VynDecodeTest, ShiftJisScriptJumpsToAFileByItsName) {
    game.Write("scr/a.txt", "jump #\x96\xBC\x91\x4F.txt\nskipped");
    game.Write("scr/\u540d\u524d.txt", "reached");
    GetFlagList().flags = 0;

    ScriptProbe script("scr");
    script.load();
    RecordingHost host;

    EXPECT_EQ(host.Run(script), (std::vector<std::string>{"reached"}));
    EXPECT_EQ(GetFlagList().flags & Lorquin::FLAG_END, 0u);
    EXPECT_TRUE(messages.Messages().empty());
}

// Passing over lines asks the stop question every 64 KB: empty and comment
// lines, and the statements that a false "if", an "else" or a label search
// reads. A yes ends the reading there: nothing behind it runs, and a label
// search that was stopped names no missing label.
TEST_F(VynDecodeTest, AStopAskedWhileLinesArePassedOverEndsTheReading) {
    constexpr std::size_t kPassedOver = 300 * 1024;
    const auto repeated = [](const std::string& line) {
        std::string lines;
        while (lines.size() < kPassedOver) lines += line;
        return lines;
    };
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> ran_unstopped;
        bool label_missing;  // unstopped, the search names a missing label
    };
    const std::vector<Case> cases = {
        {"empty lines", "before\n" + repeated("\n") + "after\n", {"before", "after"}, false},
        {"empty CR LF lines", "before\r\n" + repeated("\r\n") + "after\r\n", {"before", "after"}, false},
        {"comment lines", "before\n" + repeated(";comment\n") + "after\n", {"before", "after"}, false},
        {"the statements of a false if",
         "before\nif 0\n" + repeated("x\n") + "endif\nafter\n",
         {"before", "after"},
         false},
        {"the statements an else passes over",
         "if 1\nbefore\nelse\n" + repeated("x\n") + "endif\nafter\n",
         {"before", "after"},
         false},
        {"a label search",
         "before\njump *there\n" + repeated("x\n") + "*there\nafter\n",
         {"before", "after"},
         false},
        {"the search for a missing label", "before\njump *nowhere\n" + repeated("x\n"), {"before"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool stop : {false, true}) {
            SCOPED_TRACE(stop ? "stopped" : "never stopped");
            MessageRecorder shown;
            GetFlagList().flags = 0;
            ScriptProbe script("scr");
            ASSERT_TRUE(script.LoadText(c.script));
            int asked = 0;
            script.AskWhileReading([&] {
                ++asked;
                return stop;
            });
            RecordingHost host;

            const std::vector<std::string> ran = host.Run(script);

            if (stop) {
                EXPECT_EQ(ran, (std::vector<std::string>{"before"}));
                EXPECT_EQ(asked, 1);
                EXPECT_TRUE(script.ReadingStopped());
                EXPECT_EQ(script.line(), nullptr);
                EXPECT_TRUE(shown.Messages().empty());
                EXPECT_EQ(GetFlagList().flags & Lorquin::FLAG_END, 0u);
            } else {
                EXPECT_EQ(ran, c.ran_unstopped);
                EXPECT_GE(asked, static_cast<int>(kPassedOver / Lorquin::DecodeText::kBytesPerStopQuestion));
                EXPECT_FALSE(script.ReadingStopped());
                EXPECT_EQ(shown.Messages().size(), c.label_missing ? 1u : 0u);
                EXPECT_EQ((GetFlagList().flags & Lorquin::FLAG_END) != 0, c.label_missing);
            }
        }
    }
}

TEST_F(VynDecodeTest, UnreadableFileAddsNothingAndIsReported) {
    game.Write("scr/a.txt", "first");
    std::filesystem::create_symlink("missing-target", game.PathOf("scr/b.txt"));
    game.Write("scr/c.txt", "third");

    ScriptProbe script("scr");
    script.load();

    // Neither the header of b.txt nor a second copy of a.txt's text.
    EXPECT_EQ(script.whole_text(), "#a.txt\nfirst\n#c.txt\nthird\n");
    EXPECT_EQ(messages.Messages(),
              (std::vector<ShownMessage>{{"scr\\b.txt",
                                          "\u6307\u5b9a\u3055\u308c\u305f\u30d5\u30a1\u30a4\u30eb\u304c"
                                          "\u898b\u3064\u304b\u308a\u307e\u305b\u3093\u3002"}}));
}

// Lowers a resource limit of this process while it lives.
class LoweredLimit {
public:
    LoweredLimit(int resource, rlim_t most) : resource_(resource) {
        active_ = getrlimit(resource_, &saved_) == 0;
        struct rlimit lowered = saved_;
        lowered.rlim_cur = most;
        active_ = active_ && setrlimit(resource_, &lowered) == 0;
        EXPECT_TRUE(active_) << "the limit could not be set";
    }
    ~LoweredLimit() {
        if (active_) setrlimit(resource_, &saved_);
    }
    LoweredLimit(const LoweredLimit&) = delete;
    LoweredLimit& operator=(const LoweredLimit&) = delete;

private:
    int resource_;
    struct rlimit saved_ {};
    bool active_ = false;
};

// The "not found" caption is kept for a file that is not there; a script
// folder that cannot be listed and a script no memory could be had for each
// say their own reason, in one message.
TEST_F(VynDecodeTest, EachScriptFailureSaysItsOwnReason) {
    const std::string not_found = "指定されたファイルが見つかりません。";
    struct Case {
        const char* what;
        std::function<void()> make;  // makes "scr" in the game folder
        std::function<void()> read;
        ShownMessage message;
    };
    const auto dangling_file = [this] {
        game.MakeFolder("scr");
        std::filesystem::create_symlink("missing-target", game.PathOf("scr/a.txt"));
    };
    const auto join = [] {
        ScriptProbe script("scr");
        script.load();
        EXPECT_EQ(script.whole_text(), "");
    };
    std::vector<Case> cases = {
        {"a file that is not there",
         dangling_file,
         [] {
             ScriptProbe script("scr");
             EXPECT_FALSE(script.load("a.txt"));
         },
         {"scr\\a.txt", not_found}},
        {"a folder listed without that file", dangling_file, join, {"scr\\a.txt", not_found}},
        {"a folder that is a file",
         [this] { game.Write("scr", "no folder"); },
         join,
         {"scr: Not a directory", "the script folder could not be listed"}},
        {"a folder that is a link loop",
         [this] {
             std::filesystem::create_symlink("loop", game.PathOf("scr"));
             std::filesystem::create_symlink("scr", game.PathOf("loop"));
         },
         join,
         {"scr: Too many levels of symbolic links", "the script folder could not be listed"}},
    };
#if !defined(__SANITIZE_ADDRESS__)
    // A sparse file of 1 GiB, within the size a script may have; the address
    // space is then capped below what a block for it takes.
    cases.push_back(
        {"a script no memory can be had for",
         [this] { std::filesystem::resize_file(game.Write("scr/big.txt", ""), std::uintmax_t{1} << 30); },
         [] {
             ScriptProbe script("scr");
             std::size_t pages = 0;
             std::ifstream("/proc/self/statm") >> pages;
             const rlim_t used = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
             const LoweredLimit limit(RLIMIT_AS, used + (256u << 20));
             EXPECT_FALSE(script.load("big.txt"));
         },
         {"scr\\big.txt", "the script cannot be held: not enough memory"}});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(game.PathOf("scr"));
        std::filesystem::remove(game.PathOf("loop"));
        c.make();
        messages.Clear();
        c.read();
        EXPECT_EQ(messages.Messages(), std::vector<ShownMessage>{c.message});
    }
}

TEST_F(VynDecodeTest, MissingOrEmptyFolderGivesEmptyScriptSilently) {
    for (const char* folder : {"scr", "nothing-here"}) {
        SCOPED_TRACE(folder);
        game.MakeFolder("scr");
        ScriptProbe script(folder);
        script.load();
        EXPECT_EQ(script.whole_text(), "");
        EXPECT_EQ(script.line(), nullptr);
        EXPECT_EQ(script.line(), nullptr);
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(VynDecodeTest, ScrambledFileIsUnscrambledWithItsMaskLowByte) {
    const std::string exact_block(1024, 'q');
    struct Case {
        const char* name;
        std::string file;
        std::string expected_text;
    };
    const std::vector<Case> cases = {
        {"mask 0 keeps the text plain", Scramble("a b\nc", 0), "a b\nc"},
        {"only the low byte of the mask counts", Scramble("abcdefghij", 0x12345621), "abcdefghij"},
        {"six text bytes: offsets 0 and 4 scrambled", Scramble("abcdef", 0x20), "abcdef"},
        {"empty file", "", ""},
        {"three bytes, shorter than the mask", "\x01\x02\x03", ""},
        {"mask alone", Scramble("", 0x7F), ""},
        {"a text that fills a whole block", Scramble(exact_block, 0x55), exact_block},
        {"a byte that unscrambles to NUL ends the text", Scramble(std::string("ab\0cd", 5), 0x10), "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.Write("game.vys", c.file);
        ScriptProbe script("scr");
        ASSERT_TRUE(script.pack());
        EXPECT_EQ(script.whole_text(), c.expected_text);
        if (c.expected_text.empty()) {
            EXPECT_EQ(script.line(), nullptr);
        }
    }
    EXPECT_TRUE(messages.Messages().empty());
}

// A named pipe called like a script file is reported as unreadable and
// left out; the join does not wait for a writer.
TEST_F(VynDecodeTest, NamedPipeAmongScriptFilesIsReportedAndLeftOut) {
    game.Write("scr/a.txt", "first");
    game.MakeFolder("scr");
    ASSERT_TRUE(lorquin_test::MakeFifo(game.PathOf("scr/b.txt")));
    game.Write("scr/c.txt", "third");

    const std::optional<std::string> seen = lorquin_test::RunWithoutHanging([this] {
        ScriptProbe script("scr");
        script.load();
        std::string result = script.whole_text();
        for (const ShownMessage& message : messages.Messages())
            result += message.caption.value_or("") + ": " + message.text;
        return result;
    });
    ASSERT_TRUE(seen.has_value()) << "joining a named pipe blocked";
    EXPECT_EQ(*seen, "#a.txt\nfirst\n#c.txt\nthird\na named pipe, not a file: scr\\b.txt");
}

// A named pipe called like the scrambled script is no script: the folder's
// files are read instead.
TEST_F(VynDecodeTest, NamedPipeInPlaceOfTheScrambledScriptIsNoScript) {
    ASSERT_TRUE(lorquin_test::MakeFifo(game.PathOf("game.vys")));
    game.Write("scr/a.txt", "from the folder");

    const std::optional<std::string> seen = lorquin_test::RunWithoutHanging([] {
        ScriptProbe script("scr");
        if (script.pack()) return "packed: " + script.whole_text();
        script.load();
        return script.whole_text();
    });
    ASSERT_TRUE(seen.has_value()) << "reading a named pipe blocked";
    EXPECT_EQ(*seen, "#a.txt\nfrom the folder\n");
}

TEST_F(VynDecodeTest, ScrambledBytesAreReallyChanged) {
    // The mask is applied to text offsets 0, 4, 8 only: a file written with a
    // mask other than the one it claims reads back changed exactly there.
    std::string file = Scramble("abcdefghij", 0x01);
    file[0] = 0x03;  // claim mask 3 instead of 1
    game.Write("game.vys", file);

    ScriptProbe script("scr");
    ASSERT_TRUE(script.pack());
    EXPECT_EQ(script.whole_text(), "cbcdgfghkj");
}

TEST_F(VynDecodeTest, FirstScrambledFileByNameIsRead) {
    game.Write("b.vys", Scramble("from b", 9));
    game.Write("A.VYS", Scramble("from A", 7));
    game.Write("scr/a.txt", "from the folder");

    ScriptProbe script("scr");
    ASSERT_TRUE(script.pack());
    EXPECT_EQ(Statements(script), (std::vector<std::string>{"from A"}));
}

TEST_F(VynDecodeTest, NoScrambledFileMeansPackFails) {
    game.Write("scr/a.txt", "x");
    game.MakeFolder("folder.vys");

    ScriptProbe script("scr");
    EXPECT_FALSE(script.pack());
    script.load();
    EXPECT_EQ(Statements(script), (std::vector<std::string>{"#a.txt", "x"}));
}

TEST_F(VynDecodeTest, CursorOffsetsSaveAndRestorePositions) {
    game.Write("scr/a.txt", "\r\n;comment\r\nfirst;second\r\nthird");
    ScriptProbe script("scr");
    script.load();
    // "#a.txt\n\r\n;comment\r\nfirst;second\r\nthird\n"
    EXPECT_EQ(script.get_scr_top(), 0);

    EXPECT_STREQ(script.line(), "#a.txt");
    EXPECT_EQ(script.get_scr_top_bef(), 0);
    EXPECT_EQ(script.get_scr_top(), 7);

    EXPECT_STREQ(script.line(), "first");
    EXPECT_EQ(script.get_scr_top_bef(), 19);  // behind the blank and comment lines
    EXPECT_EQ(script.get_scr_top(), 25);

    EXPECT_STREQ(script.line(), "second");
    const int second = script.get_scr_top_bef();
    EXPECT_EQ(second, 25);

    script.set_scr_top(script.get_scr_top_bef());
    EXPECT_STREQ(script.line(), "second");

    EXPECT_STREQ(script.line(), "third");
    EXPECT_EQ(script.line(), nullptr);
    const int end = script.get_scr_top();
    EXPECT_EQ(script.line(), nullptr);

    script.set_scr_top(second);
    EXPECT_STREQ(script.line(), "second");
    script.set_scr_top(end);
    EXPECT_EQ(script.line(), nullptr);
    EXPECT_EQ(script.get_scr_top(), end);
}

}  // namespace

namespace {

// Script sources that cannot serve as a script: each is refused with a
// message naming it, before anything is read, or read to its real end.
class ScriptSourceBoundsTest : public VynDecodeTest {};

const std::string kNotFound = "\u6307\u5b9a\u3055\u308c\u305f\u30d5\u30a1\u30a4\u30eb\u304c\u898b\u3064\u304b"
                              "\u308a\u307e\u305b\u3093\u3002";

std::string PassesLimit(const std::string& figure) {
    return "the game's script would pass " + figure + " with this file, the most it may hold";
}

// Sparse files: the size is claimed, not a byte is on disk.
void WriteSparse(ScratchFolder& folder, const std::string& name, std::uintmax_t size) {
    folder.Write(name, "");
    std::filesystem::resize_file(folder.PathOf(name), size);
}

TEST_F(ScriptSourceBoundsTest, EachSourceIsReadWithinTheBoundOrRefusedWithItsName) {
    struct Case {
        const char* what;
        std::function<void(ScratchFolder&)> make;
        std::uint64_t limit;  // of the joined text
        std::string text;     // the joined script
        std::vector<ShownMessage> shown;
        bool refused;
        bool no_source_read;
    };
    constexpr std::uint64_t kGame = Lorquin::vynDecode::kLargestScriptText;
    const std::vector<Case> cases = {
        {"a 3 GB text file",
         [](ScratchFolder& g) { WriteSparse(g, "scr/big.txt", std::uintmax_t{3} << 30); },
         kGame,
         "",
         {{"scr\\big.txt", PassesLimit("1024 MB")}},
         true,
         true},
        {"a text file of exactly 2 GiB",
         [](ScratchFolder& g) { WriteSparse(g, "scr/big.txt", std::uintmax_t{1} << 31); },
         kGame,
         "",
         {{"scr\\big.txt", PassesLimit("1024 MB")}},
         true,
         true},
        {"a 3 GB scrambled file",
         [](ScratchFolder& g) { WriteSparse(g, "big.vys", std::uintmax_t{3} << 30); },
         kGame,
         "",
         {{"big.vys", PassesLimit("1024 MB")}},
         true,
         true},
        {"files that pass the limit together: the one that passes is named",
         [](ScratchFolder& g) {
             g.Write("scr/a.txt", std::string(40, 'a'));
             g.Write("scr/b.txt", std::string(40, 'b'));
             g.Write("scr/c.txt", std::string(40, 'c'));
         },
         90,
         "",
         {{"scr\\b.txt", PassesLimit("90 bytes")}},
         true,
         true},
        {"links to one file count once each",
         [](ScratchFolder& g) {
             g.Write("one.txt", std::string(30, 'x'));
             std::filesystem::create_directories(g.PathOf("scr"));
             for (const char* link : {"scr/a.txt", "scr/b.txt", "scr/c.txt"})
                 std::filesystem::create_symlink(g.PathOf("one.txt"), g.PathOf(link));
         },
         70,
         "",
         {{"scr\\b.txt", PassesLimit("70 bytes")}},
         true,
         true},
        {"files exactly at the limit are read",
         [](ScratchFolder& g) {
             g.Write("scr/a.txt", "xy");
             g.Write("scr/b.txt", "z");
         },
         19,
         "#a.txt\nxy\n#b.txt\nz\n",
         {},
         false,
         false},
        {"a file whose size reads 0 counts as it is read",
         [](ScratchFolder& g) {
             std::filesystem::create_directories(g.PathOf("scr"));
             std::filesystem::create_symlink("/proc/self/maps", g.PathOf("scr/a.txt"));
         },
         100,
         "",
         {{"scr\\a.txt", PassesLimit("100 bytes")}},
         true,
         true},
        {"a file that reports size 0 but holds text",
         [](ScratchFolder& g) {
             std::filesystem::create_directories(g.PathOf("scr"));
             std::filesystem::create_symlink("/proc/sys/kernel/ostype", g.PathOf("scr/a.txt"));
         },
         kGame,
         "#a.txt\nLinux\n\n",
         {},
         false,
         false},
        {"a dangling link",
         [](ScratchFolder& g) {
             std::filesystem::create_directories(g.PathOf("scr"));
             std::filesystem::create_symlink("nowhere.txt", g.PathOf("scr/a.txt"));
         },
         kGame,
         "",
         {{"scr\\a.txt", kNotFound}},
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        CurrentFolder inside(folder.Path());
        MessageRecorder shown;
        c.make(folder);
        ScriptProbe script("scr");
        script.LimitScriptText(c.limit);
        if (!script.pack() && !script.Refused()) script.load();
        EXPECT_EQ(script.whole_text(), c.text);
        EXPECT_EQ(shown.Messages(), c.shown);
        EXPECT_EQ(script.Refused(), c.refused);
        EXPECT_EQ(script.NoSourceRead(), c.no_source_read);
        if (c.text.empty()) {
            EXPECT_EQ(script.line(), nullptr);
        }
    }
}

// A script file that is there but cannot be read is named with the reason:
// "not found" is kept for one that is not there.
TEST_F(ScriptSourceBoundsTest, AnUnreadableScriptIsNamedWithItsReason) {
    const bool privileged = ::geteuid() == 0;  // reads whatever the mode says
    struct Case {
        const char* what;
        std::function<void(ScratchFolder&)> make;
        std::vector<ShownMessage> shown;
    };
    const auto locked = [](ScratchFolder& g, const std::string& name) {
        g.Write(name, "x");
        ASSERT_EQ(::chmod(g.PathOf(name).c_str(), 0), 0);
    };
    const auto linked = [](ScratchFolder& g, const std::string& target, const std::string& name) {
        std::filesystem::create_directories(std::filesystem::path(g.PathOf(name)).parent_path());
        std::filesystem::create_symlink(target, g.PathOf(name));
    };
    std::vector<Case> cases = {
        {"a text file that is not there",
         [&](ScratchFolder& g) { linked(g, "nowhere", "scr/a.txt"); },
         {{"scr\\a.txt", kNotFound}}},
        {"a text file that is a named pipe",
         [](ScratchFolder& g) {
             g.MakeFolder("scr");
             ASSERT_TRUE(lorquin_test::MakeFifo(g.PathOf("scr/a.txt")));
         },
         {{"scr\\a.txt", "a named pipe, not a file"}}},
        {"a text file that is a device",
         [&](ScratchFolder& g) { linked(g, "/dev/null", "scr/a.txt"); },
         {{"scr\\a.txt", "a device, not a file"}}},
        {"a scrambled file that is a device",
         [&](ScratchFolder& g) { linked(g, "/dev/zero", "a.vys"); },
         {{"a.vys", "a device, not a file"}}},
        {"a scrambled file that is not there", [&](ScratchFolder& g) { linked(g, "nowhere", "a.vys"); }, {}},
    };
    if (!privileged) {
        cases.push_back({"a text file without read permission",
                         [&](ScratchFolder& g) { locked(g, "scr/a.txt"); },
                         {{"scr\\a.txt", "Permission denied"}}});
        cases.push_back({"a scrambled file without read permission",
                         [&](ScratchFolder& g) { locked(g, "a.vys"); },
                         {{"a.vys", "Permission denied"}}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        CurrentFolder inside(folder.Path());
        MessageRecorder shown;
        c.make(folder);
        ScriptProbe script("scr");
        if (!script.pack()) script.load();
        EXPECT_EQ(script.whole_text(), "");
        EXPECT_EQ(shown.Messages(), c.shown);
    }
}

// The question asked while loading stops it before the next file or the
// next piece of a file, whichever comes first, leaving no script.
TEST_F(ScriptSourceBoundsTest, AStopAskedWhileLoadingLeavesNoScript) {
    struct Case {
        const char* what;
        int stop_at;  // the question answered yes
        bool stopped;
    };
    const Case cases[] = {
        {"before the first file is looked at", 1, true},
        {"before the second file is looked at", 2, true},
        {"while the large file is read", 8, true},
        {"never", 0, false},
    };
    game.Write("scr/a.txt", "small");
    game.Write("scr/b.txt", std::string(300 * 1024, 'b'));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptProbe script("scr");
        int asked = 0;
        script.AskWhileReading([&] { return ++asked == c.stop_at; });
        script.load();
        EXPECT_EQ(script.LoadStopped(), c.stopped);
        EXPECT_EQ(script.whole_text().size(), c.stopped ? 0u : 300u * 1024 + 21);
        // Two files, each asked for before the sizes are taken and before it
        // is read, and the 300 KB file once for each piece of it besides.
        if (!c.stopped) {
            EXPECT_GT(asked, 6);
        }
    }
    EXPECT_TRUE(messages.Messages().empty());
}

}  // namespace
