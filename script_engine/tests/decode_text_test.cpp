/*
 * Tests DecodeText, a reader of script text. line() returns the next statement that holds
 * something other than blanks or a comment. word() then returns that statement's words one by one,
 * and comp() matches a word against tables ignoring ASCII case. TextReader loads text straight
 * from a string, while load() reads a file found case-insensitively under a folder. A statement
 * longer than 1023 bytes is cut to that length. A failed load shows one message and keeps the text
 * already loaded, together with the reading position.
 */
#include <lorquin/decode_text.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <lorquin/testing/message_recorder.h>
#include <lorquin/testing/scratch_folder.h>

namespace {

using Lorquin::CompType;
using Lorquin::DecodeText;
using Lorquin::Testing::MessageRecorder;
using Lorquin::Testing::ScratchFolder;

// A DecodeText fed with text directly.
class TextReader : public DecodeText {
public:
    // load() looks up its file name under folder_name; see
    // LoadReadsTheFileInTheFolderIgnoringCase.
    explicit TextReader(const char* folder_name = nullptr) : DecodeText(folder_name) {}
    // An ASSERT in a helper returns only from the helper: the failure is recorded, but the calling
    // test goes on.
    void SetText(std::string_view source) { ASSERT_TRUE(LoadText(source)); }
    // text_capacity is the size of the block that holds the loaded text. The tests check that it
    // leaves room past the file size and that it stays the same when a load is refused.
    std::size_t capacity() const { return text_capacity; }
};

// Every statement with its words, until `line` gives null.
std::vector<std::vector<std::string>> ReadAll(DecodeText& reader) {
    std::vector<std::vector<std::string>> statements;
    // The guard stops a reader whose line() never gives null. Text with more than 1000 statements
    // would be cut off here without a failure.
    for (int guard = 0; guard < 1000 && reader.line(); ++guard) {
        std::vector<std::string> words;
        while (const char* w = reader.word()) words.emplace_back(w);
        // A statement of blanks alone is still pushed, as an empty list.
        statements.push_back(words);
    }
    return statements;
}

using Statements = std::vector<std::vector<std::string>>;

TEST(DecodeTextTest, SplitsStatementsAndWords) {
    struct Case {
        const char* name;
        std::string source;
        Statements expected;
    };
    // In "a;;b" the first ';' ends "a", and the ";b" left over begins with ';', so it is read as a
    // comment.
    const Case cases[] = {
        {"CR LF between statements", "a b\r\nc", {{"a", "b"}, {"c"}}},
        {"empty and comment lines", "\r\n\r\n;comment\r\nx", {{"x"}}},
        {"second ';' makes a comment", "a;;b", {{"a"}}},
        {"';' splits", "a;b", {{"a"}, {"b"}}},
        {"space before ';'", "a ;b", {{"a"}, {"b"}}},
        {"tabs and double spaces", "\tfoo  bar\t", {{"foo", "bar"}}},
        {"LF only", "one\ntwo\n\nthree\n", {{"one"}, {"two"}, {"three"}}},
        {"CR only", "one\rtwo", {{"one"}, {"two"}}},
        {"lone CR at the start keeps the next byte", "\rxy", {{"xy"}}},
        {"lone CRs between statements", "a\r\rb", {{"a"}, {"b"}}},
        {"empty text", "", {}},
        {"only a comment", ";x y z", {}},
        {"comment after a statement", "x;\n", {{"x"}}},
        {"blank statement has no words", "   \nz", {{}, {"z"}}},
        {"Shift-JIS bytes stay in the word", "\x83\x5c\x82\x41 \x96\x40", {{"\x83\x5c\x82\x41", "\x96\x40"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextReader reader;
        reader.SetText(c.source);
        EXPECT_EQ(ReadAll(reader), c.expected);
    }
}

TEST(DecodeTextTest, LongStatementIsCutToTheBufferAndTheNextOneFollows) {
    struct Case {
        std::size_t length;
        std::size_t kept;
    };
    // A statement buffer holds 1023 bytes plus its NUL. Statements of 1500 and 1024 bytes are both
    // cut to 1023, and their rest is dropped up to the line end. A statement of 1022 bytes is kept
    // whole, and in every case "next" is the second statement.
    for (const Case c : {Case{1500, 1023}, Case{1024, 1023}, Case{1023, 1023}, Case{1022, 1022}}) {
        SCOPED_TRACE(c.length);
        TextReader reader;
        reader.SetText(std::string(c.length, 'k') + "\r\nnext");
        const char* first = reader.line();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(std::string(first), std::string(c.kept, 'k'));
        const char* second = reader.line();
        ASSERT_NE(second, nullptr);
        EXPECT_STREQ(second, "next");
    }
}

// Once the text ends, line() and word() keep giving null, and only ReStart() goes back to the
// first statement.
TEST(DecodeTextTest, EndOfTextKeepsGivingNullUntilReStart) {
    TextReader reader;
    reader.SetText("first a\nsecond");
    ASSERT_STREQ(reader.line(), "first a");
    ASSERT_STREQ(reader.line(), "second");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(reader.line(), nullptr);
        EXPECT_EQ(reader.word(), nullptr);
    }
    reader.ReStart();
    EXPECT_STREQ(reader.line(), "first a");
    EXPECT_STREQ(reader.word(), "first");
}

TEST(DecodeTextTest, WordsAfterTheLastOneAreNull) {
    TextReader reader;
    reader.SetText("only");
    ASSERT_NE(reader.line(), nullptr);
    EXPECT_STREQ(reader.word(), "only");
    EXPECT_EQ(reader.word(), nullptr);
    EXPECT_EQ(reader.word(), nullptr);
}

// This input has 300000 lines that are blank or comments before "last". Skipping them must be done
// in a loop, since one nested call per skipped line could overflow the stack.
TEST(DecodeTextTest, LongRunOfBlankAndCommentLinesDoesNotExhaustTheStack) {
    std::string source;
    for (int i = 0; i < 300000; ++i) source += (i % 2) ? "\r\n" : ";c\n";
    source += "last";
    TextReader reader;
    reader.SetText(source);
    EXPECT_STREQ(reader.line(), "last");
    EXPECT_EQ(reader.line(), nullptr);
}

TEST(DecodeTextTest, LoadTextReplacesTheTextAndStartsAtItsFirstStatement) {
    struct Case {
        const char* name;
        std::string first;
        std::string second;
        Statements expected;
    };
    // LoadText reuses the block when it is big enough. The shorter text must be terminated inside
    // that block, or the old tail would be read as statements.
    const Case cases[] = {
        // The block of the longer text is kept; its tail must not show.
        {"shorter after longer", "first statement\nsecond statement\nthird", "x y", {{"x", "y"}}},
        {"longer after shorter", "a", std::string(3000, 'b') + "\nc", {{std::string(1023, 'b')}, {"c"}}},
        {"empty after text", "a b\nc", "", {}},
        {"a NUL ends the text", "a", std::string("kept\nkept too\0gone", 18), {{"kept"}, {"kept", "too"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextReader reader;
        reader.SetText(c.first);
        ASSERT_NE(reader.line(), nullptr);
        reader.SetText(c.second);
        EXPECT_EQ(ReadAll(reader), c.expected);
    }
}

// word(separators, end_index) splits at any byte in separators. The byte at end_index ends the
// statement when it follows a word and is skipped like the others when it comes before one. An
// index outside the list gives no end byte, and empty separators leave the statement as one word.
TEST(DecodeTextTest, GeneralWordFormHonoursTheEndSeparator) {
    struct Case {
        const char* name;
        const char* statement;
        const char* separators;
        int end_index;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"end separator after a word ends the statement", "a,b c", " ,", 1, {"a"}},
        {"end separator before a word is skipped", ",,a b", " ,", 1, {"a", "b"}},
        {"end index outside the list", "a,b", ",", 5, {"a", "b"}},
        {"no separators", "a b", "", 0, {"a b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextReader reader;
        reader.SetText(c.statement);
        ASSERT_NE(reader.line(), nullptr);
        std::vector<std::string> words;
        while (const char* w = reader.word(c.separators, c.end_index)) words.emplace_back(w);
        EXPECT_EQ(words, c.expected);
    }
}

// The table form returns the value of the first entry that matches: "IF" gives 0, not 7, and
// "ElseIf" gives 1 from "elseif". The list form returns the first matching index: "BETA" gives 1
// rather than 2. A prefix, an empty word or a null word gives -1.
TEST(DecodeTextTest, CompFoldsAsciiCaseOnly) {
    const CompType table[] = {{"if", 0}, {"else", 1}, {"elseif", 1}, {"if", 7}, {nullptr, 0}};
    const char* const list[] = {"alpha", "Beta", "beta", nullptr};
    struct Case {
        const char* word;
        int table_value;
        int list_index;
    };
    const Case cases[] = {
        {"ElseIf", 1, -1}, {"end", -1, -1},  {"IF", 0, -1}, {"BETA", -1, 1},
        {"alpha", -1, 0},  {"alph", -1, -1}, {"", -1, -1},  {nullptr, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word ? c.word : "(null)");
        EXPECT_EQ(DecodeText::comp(c.word, table), c.table_value);
        EXPECT_EQ(DecodeText::comp(c.word, list), c.list_index);
    }
    // The two-string form gives false when either string is null.
    EXPECT_TRUE(DecodeText::comp("ENDIF", "endif"));
    EXPECT_FALSE(DecodeText::comp(nullptr, "endif"));
    EXPECT_FALSE(DecodeText::comp("endif", static_cast<const char*>(nullptr)));
    // Only 'A'-'Z' fold: accented Latin-1 capitals and Shift-JIS bytes do not.
    EXPECT_FALSE(DecodeText::comp("\xc9", "\xe9"));
    // The trail byte of a Shift-JIS character folds like any other byte.
    EXPECT_TRUE(DecodeText::comp("\x83\x41", "\x83\x61"));
}

// Files of 1024 and 2048 bytes fill a block exactly, so the capacity must still exceed the size to
// leave room for the terminator. A 2048-byte file gives a first statement cut to 1023 bytes, and
// an empty file gives no statement.
TEST(DecodeTextTest, FileThatFillsItsBlockExactlyIsStillTerminated) {
    ScratchFolder folder;
    for (std::size_t size : {std::size_t{1024}, std::size_t{2048}, std::size_t{1}, std::size_t{0}}) {
        SCOPED_TRACE(size);
        std::string contents(size, 'z');
        const std::string path = folder.Write("exact.txt", contents);
        TextReader reader;
        ASSERT_TRUE(reader.load(path.c_str()));
        EXPECT_GT(reader.capacity(), size);
        const char* statement = reader.line();
        if (size == 0) {
            EXPECT_EQ(statement, nullptr);
        } else {
            ASSERT_NE(statement, nullptr);
            EXPECT_EQ(std::string(statement), std::string(size < 1023 ? size : 1023, 'z'));
        }
    }
}

// Both the folder name "scr" and the file name "intro.txt" differ in case from the names on disk,
// and both are matched.
TEST(DecodeTextTest, LoadReadsTheFileInTheFolderIgnoringCase) {
    ScratchFolder folder;
    folder.Write("Scr/Intro.TXT", "hello world\r\nbye");
    const std::string folder_name = folder.Path() + "/scr";
    TextReader reader(folder_name.c_str());
    ASSERT_TRUE(reader.load("intro.txt"));
    EXPECT_STREQ(reader.line(), "hello world");
    EXPECT_STREQ(reader.line(), "bye");
    EXPECT_EQ(reader.line(), nullptr);
}

// The failed load shows one message, with the full path as text and a fixed caption. The earlier
// text stays, and reading goes on at "kept two".
TEST(DecodeTextTest, MissingFileShowsThePathAndKeepsThePreviousText) {
    ScratchFolder folder;
    const std::string present = folder.Write("present.txt", "kept one\nkept two");
    const std::string missing = folder.Path() + "/missing.txt";
    TextReader reader;
    ASSERT_TRUE(reader.load(present.c_str()));
    ASSERT_STREQ(reader.line(), "kept one");

    MessageRecorder recorder;
    EXPECT_FALSE(reader.load(missing.c_str()));
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].text, missing);
    EXPECT_EQ(recorder.Messages()[0].caption,
              std::optional<std::string>("指定されたファイルが見つかりません。"));
    EXPECT_STREQ(reader.line(), "kept two");
}

// Sparse files claim the size without a byte on disk: the refusal comes
// before any block is sized for them.
TEST(DecodeTextTest, AFileOf2GiBOrMoreIsRefusedBeforeItIsRead) {
    ScratchFolder folder;
    const std::string present = folder.Write("present.txt", "kept one\nkept two");
    for (std::uintmax_t size :
         {std::uintmax_t{1} << 31, (std::uintmax_t{1} << 31) + 1, std::uintmax_t{3} << 30}) {
        SCOPED_TRACE(size);
        const std::string big = folder.Write("big.txt", "");
        std::filesystem::resize_file(big, size);
        TextReader reader;
        ASSERT_TRUE(reader.load(present.c_str()));
        ASSERT_STREQ(reader.line(), "kept one");
        const std::size_t capacity = reader.capacity();
        MessageRecorder recorder;
        EXPECT_FALSE(reader.load(big.c_str()));
        EXPECT_EQ(recorder.Messages(),
                  (std::vector<Lorquin::Testing::ShownMessage>{
                      {big, std::string("2 GiB or larger, more than a script file may hold")}}));
        EXPECT_EQ(reader.capacity(), capacity);
        EXPECT_STREQ(reader.line(), "kept two");
    }
}

// The 40-byte folder is cut to 30 bytes before '\' and the name are joined, and a 300-byte name is
// cut to 255. A null folder with a null name gives an empty text.
TEST(DecodeTextTest, FolderAndPathAreCutToTheirFields) {
    MessageRecorder recorder;
    const std::string long_folder(40, 'f');
    TextReader with_folder(long_folder.c_str());
    EXPECT_FALSE(with_folder.load("x.txt"));
    const std::string long_name(300, 'n');
    TextReader without_folder;
    EXPECT_FALSE(without_folder.load(long_name.c_str()));
    TextReader folder_only(nullptr);
    EXPECT_FALSE(folder_only.load(nullptr));

    ASSERT_EQ(recorder.Messages().size(), 3u);
    EXPECT_EQ(recorder.Messages()[0].text, std::string(30, 'f') + "\\x.txt");
    EXPECT_EQ(recorder.Messages()[1].text, std::string(255, 'n'));
    EXPECT_EQ(recorder.Messages()[2].text, "");
}

}  // namespace
