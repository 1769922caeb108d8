/*
 * Tests the default script interpreter: integer and text variables stored in published tables, the
 * ATOI, ATOF and ATOS value converters, if/elseif/else chains, comparisons, jumps to labels,
 * def_decode, and overrides of jump and ATOI. Each test publishes its tables through a
 * PublishedTables object and runs scripts on a StatementLoopHost. The host's ran list holds the
 * statements the interpreter passed on as plain statements. Between runs, only the tables and the
 * global flag list carry state, so tests that check FLAG_END clear the flags before running.
 */
#include <lorquin/vyn_default.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <lorquin/testing/message_recorder.h>
#include <lorquin/testing/published_tables.h>
#include <lorquin/testing/script_text.h>

#include "statement_loop_host.h"

namespace {

using Lorquin::Testing::MessageRecorder;
using Lorquin::Testing::PublishedTables;
using Lorquin::Testing::ScriptText;
using lorquin_test::StatementLoopHost;
using Strings = std::vector<std::string>;

// The three message texts the interpreter shows after the offending word, with no caption. The
// tests compare them byte for byte.
constexpr char kUnknownComparison[] = "\n未定義の比較演算子です";
constexpr char kUnknownCommand[] = "\nこの命令は見つかりません";
constexpr char kLabelNotFound[] = "\nこのインデックスorファイルは見つかりません";

// Fixture whose PublishedTables member stays published for the whole test, so values written by
// scripts can be read back.
class InterpreterTest : public ::testing::Test {
protected:
    // Runs a script on a fresh host; returns the plain statements that ran.
    Strings Run(const std::string& source) {
        ScriptText script(source);
        // A new host for each script, so nothing but the tables and flags carries from one run to
        // the next.
        StatementLoopHost fresh;
        fresh.Run(script);
        return fresh.ran;
    }
    // True once a script has set FLAG_END in the global flag list, which is how a failed or
    // special jump ends the program.
    bool Ended() const { return (GetFlagList().flags & Lorquin::FLAG_END) != 0; }

    PublishedTables tables;
    StatementLoopHost host;
};

// Integer indexes clamp to 0..31, as 40 becomes 31 and -1 becomes 0. Division and remainder
// truncate toward zero, so -7 / 2 gives -3 and -7 % 2 gives -1. Overflow wraps. Dividing by zero
// and the unknown operator ^ leave the value as it was. "%%3" writes to the entry named by the
// value of %3.
TEST_F(InterpreterTest, IntegerOperations) {
    struct Case {
        const char* script;
        int index;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"%40 = 7", 31, 7},
        {"%-1 = 7", 0, 7},
        {"%3 = 10\n%3 / 3", 3, 3},
        {"%3 = -7\n%3 % 2", 3, -1},
        {"%3 = -7\n%3 / 2", 3, -3},
        {"%3 = 4\n%3 + 5\n%3 - 10\n%3 * -6", 3, 6},
        {"%3 = 2\n%%3 = 9", 2, 9},
        {"%2 = 6\n%1 = %2", 1, 6},
        {"%1 = 2147483647\n%1 + 1", 1, INT32_MIN},
        {"%1 = -2147483648\n%1 - 1", 1, INT32_MAX},
        {"%1 = 65536\n%1 * 65536", 1, 0},
        {"%1 = 5\n%1 / 0", 1, 5},
        {"%1 = 5\n%1 % 0", 1, 5},
        {"%1 = -2147483648\n%1 / -1", 1, INT32_MIN},
        {"%1 = -2147483648\n%1 % -1", 1, 0},
        {"%1 = 4\n%1 ^ 3", 1, 4},
        {"%1 = 4\n%1", 1, 4},
        {"%1 = 4\n%1 =", 1, 0},
        {"%1 = 12abc", 1, 12},
        {"%1 = 99999999999", 1, 1215752191},  // wraps like the C library's atoi
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Entry 32 lies past the highest index a script can reach, since 40 clamps to 31, so it
        // serves as a guard that must stay 0.
        for (int i = 0; i <= 32; ++i) tables.Integer(i) = 0;
        // Integer statements are handled by the interpreter, so none of them reaches the ran list.
        EXPECT_EQ(Run(c.script), Strings{});
        EXPECT_EQ(tables.Integer(c.index), c.expected);
        EXPECT_EQ(tables.Integer(32), 0) << "wrote past the published table";
    }
}

TEST_F(InterpreterTest, ValueConverters) {
    tables.Integer(31) = 310;
    tables.Integer(2) = 7;
    tables.Integer(0) = -4;
    std::strcpy(tables.Text(1), "slot one");

    struct IntCase {
        const char* word;
        int expected;
    };
    // A null word reads as 0. "%40" clamps to entry 31 and "%-9" to entry 0. A word without '%'
    // goes through atoi, which skips leading spaces and stops at the first non-digit.
    for (const IntCase c : {IntCase{nullptr, 0}, IntCase{"%40", 310}, IntCase{"%2", 7}, IntCase{"%%2", -4},
                            IntCase{"%-9", -4}, IntCase{" 42x", 42}, IntCase{"-5", -5}, IntCase{"x", 0}}) {
        SCOPED_TRACE(c.word ? c.word : "(null)");
        EXPECT_EQ(host.ATOI(c.word), c.expected);
        EXPECT_FLOAT_EQ(host.ATOF(c.word), static_cast<float>(c.expected));
    }
    EXPECT_FLOAT_EQ(host.ATOF("2.5"), 2.5f);

    char plain[] = "abc";
    // A word that names no slot comes back as the same pointer, not a copy.
    EXPECT_EQ(host.ATOS(plain), plain);
    EXPECT_EQ(host.ATOS(nullptr), nullptr);
    char slot_word[] = "%s1";
    EXPECT_EQ(host.ATOS(slot_word), tables.Text(1));
    char indirect_slot[] = "%s%3";  // the number goes through atoi: slot 0
    EXPECT_EQ(host.ATOS(indirect_slot), tables.Text(0));
    // Text slots clamp to 0..7, so slot 50 gives slot 7.
    char clamped_slot[] = "%s50";
    EXPECT_EQ(host.ATOS(clamped_slot), tables.Text(7));

    struct TextCase {
        const char* word;
        const char* expected;
    };
    // "%" followed by something other than "s" writes atoi's number of the rest into the shared
    // GetBuffer and returns that buffer. "%x" gives "0", and "%99" gives "99" without reading the
    // table.
    for (const TextCase c :
         {TextCase{"%12", "12"}, TextCase{"%-2", "-2"}, TextCase{"%x", "0"}, TextCase{"%99", "99"}}) {
        SCOPED_TRACE(c.word);
        // ATOS takes a writable char*, so each literal is copied first.
        std::string word = c.word;
        const char* text = host.ATOS(word.data());
        EXPECT_EQ(text, GetBuffer());
        EXPECT_STREQ(text, c.expected);
    }
}

TEST_F(InterpreterTest, TextVariables) {
    struct Case {
        std::string script;
        int slot;
        std::string expected;
    };
    const std::string thirty(30, 'q');
    const Case cases[] = {
        {"%s1 = abc\n%s1 + def", 1, "abcdef"},
        {"%s1 = abc\n%s1", 1, ""},
        {"%s1 = " + thirty + "\n%s1 + xyz", 1, thirty + "x"},
        {"%s1 = %s2", 1, "%s2"},
        {"%s1 = 0123456789012345678901234567890123456789", 1, "0123456789012345678901234567890"},
        {"%s1 = abc\n%s1 =", 1, ""},
        {"%s1 = abc\n%s1 +", 1, "abc"},
        {"%s1 = abc\n%s1 ?? xyz", 1, "abc"},
        {"%3 = 2\n%s%3 = two", 2, "two"},
        {"%s9 = last", 7, "last"},
        {"%s-3 = first", 0, "first"},
        {"%s1 = \x82\xa0\x82\xa2", 1, "\x82\xa0\x82\xa2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // All nine slots are filled with 0x55, then 0..7 are emptied, so slot 8 keeps 0x55 as a
        // guard past the table.
        for (int i = 0; i <= 8; ++i) std::memset(tables.Text(i), 0x55, Lorquin::kTextSlotSize);
        for (int i = 0; i < 8; ++i) tables.Text(i)[0] = '\0';
        Run(c.script);
        EXPECT_EQ(std::string(tables.Text(c.slot)), c.expected);
        // Byte 31 must hold the terminator even after truncation.
        EXPECT_EQ(tables.Text(c.slot)[31], '\0');
        EXPECT_EQ(static_cast<unsigned char>(tables.Text(8)[0]), 0x55u) << "wrote past the published table";
    }
    // A statement of the variable alone empties all 32 bytes.
    std::memset(tables.Text(1), 'z', Lorquin::kTextSlotSize);
    Run("%s1");
    EXPECT_EQ(std::string(tables.Text(1), Lorquin::kTextSlotSize), std::string(Lorquin::kTextSlotSize, '\0'));
}

// With no tables published, reads give 0 or an empty string and writes do nothing. "if %3" is
// therefore false, and only "after" runs.
TEST(InterpreterWithoutTablesTest, VariablesReadEmptyAndWritesAreIgnored) {
    ASSERT_EQ(GetDataList(), nullptr);
    ASSERT_EQ(GetTextList(), nullptr);
    ASSERT_EQ(GetDataListSize(), 0);
    StatementLoopHost host;
    ScriptText script("%3 = 5\n%s1 = abc\n%s1 + d\n%3 + 1\n%s1\nif %3\nyes\nendif\nafter");
    host.Run(script);
    EXPECT_EQ(host.ran, Strings{"after"});
    EXPECT_EQ(host.ATOI("%3"), 0);
    EXPECT_FLOAT_EQ(host.ATOF("%3"), 0.0f);
    char word[] = "%s1";
    char* text = host.ATOS(word);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "");
    // The flag list is global and outlives this test, so it is cleared for the tests that follow.
    GetFlagList().flags = 0;
}

// A table of size zero clamps every index to entry 0. "%5 = 3" writes entry 0, and "%-2 + 1" then
// makes it 4. "%s4" writes text slot 0, and "%77" reads entry 0.
TEST(InterpreterClampTest, PublishedSizeZeroUsesEntryZero) {
    PublishedTables tables(0, 0);
    ScriptText script("%5 = 3\n%s4 = hi\n%-2 + 1");
    StatementLoopHost host;
    host.Run(script);
    EXPECT_EQ(tables.Integer(0), 4);
    EXPECT_EQ(tables.Integer(1), 0);
    EXPECT_STREQ(tables.Text(0), "hi");
    EXPECT_EQ(host.ATOI("%77"), 4);
}

TEST_F(InterpreterTest, IfChainsRunExactlyOneBlock) {
    // With %1 = 5, both == tests fail and ">= 4" picks "four". With %1 = 3, no test matches and
    // else runs.
    const std::string chain = "if %1 == 1\na\nelseif %1 == 2\nb\nelseif %1 >= 4\nfour\nelse\nc\nendif\nd";
    struct Case {
        std::int32_t variable;
        std::string script;
        Strings expected;
    };
    const Case cases[] = {
        {1, chain, {"a", "d"}},
        {2, chain, {"b", "d"}},
        {3, chain, {"c", "d"}},
        {5, chain, {"four", "d"}},
        {0, "if %1\nyes\nendif\nno", {"no"}},
        {3, "if %1\nyes\nendif\nno", {"yes", "no"}},
        {1, "IF %1 == 1\nt\nELSE\nf\nENDIF", {"t"}},
        {0, "if %1\na", {}},                   // the end of the script ends the skip
        {0, "if %1\n   \t\nendif\nb", {"b"}},  // a statement without words in a skip
        {1, "if %1\nif 0\nx\nelse\ny\nendif\nz\nendif\nw", {"y", "z", "w"}},
        // Inner if/endif pairs count in a false branch too.
        {0, "if %1 == 1\nif 1 == 1\nx\nendif\ny\nendif\nz", {"z"}},
        {0, "if %1 == 1\nif 1 == 1\nx\nelse\nw\nendif\nv\nelse\nu\nendif\nz", {"u", "z"}},
        {0, "if %1 == 1\nif 1\nx\nelseif 1\nw\nendif\nelseif %1 == 0\nt\nendif", {"t"}},
        // The matched skip counts the inner if.
        {1, "if %1 == 1\na\nelse\nif 1 == 1\nb\nendif\nc\nendif\nd", {"a", "d"}},
        {1, "if %1 == 1\na\nelseif 1\nif 1\nb\nelse\nc\nendif\nendif\nd", {"a", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        tables.Integer(1) = c.variable;
        EXPECT_EQ(Run(c.script), c.expected);
    }
}

// Each operator is checked with the left side less than, equal to and greater than the right,
// using -3 and 2 so that only a signed comparison passes.
TEST_F(InterpreterTest, Comparisons) {
    struct Case {
        const char* op;
        bool less;
        bool equal;
        bool greater;
    };
    const Case cases[] = {
        {"==", false, true, false}, {"!=", true, false, true}, {"<", true, false, false},
        {">", false, false, true},  {"<=", true, true, false}, {">=", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        tables.Integer(1) = -3;  // signed comparison
        const std::string op = c.op;
        EXPECT_EQ(Run("if %1 " + op + " 2\nt\nendif").size(), c.less ? 1u : 0u);
        EXPECT_EQ(Run("if -3 " + op + " %1\nt\nendif").size(), c.equal ? 1u : 0u);
        EXPECT_EQ(Run("if 2 " + op + " %1\nt\nendif").size(), c.greater ? 1u : 0u);
    }
    // A missing right-hand word reads as 0.
    EXPECT_EQ(Run("if 0 ==\nt\nendif"), Strings{"t"});
}

// An unknown operator in if or elseif shows its message and counts as false, so the else branch
// runs. The program does not end.
TEST_F(InterpreterTest, UnknownComparisonShowsItsMessageAndIsFalse) {
    MessageRecorder recorder;
    tables.Integer(1) = 3;
    EXPECT_EQ(Run("if %1 =< 3\na\nelse\nb\nendif\nc"), (Strings{"b", "c"}));
    EXPECT_EQ(Run("if 0\na\nelseif 1 <> 1\nb\nendif\nc"), Strings{"c"});
    ASSERT_EQ(recorder.Messages().size(), 2u);
    EXPECT_EQ(recorder.Messages()[0].text, std::string("=<") + kUnknownComparison);
    EXPECT_EQ(recorder.Messages()[0].caption, std::nullopt);
    EXPECT_EQ(recorder.Messages()[1].text, std::string("<>") + kUnknownComparison);
    EXPECT_FALSE(Ended());
}

// Label matching ignores case, and a jump may leave off the '*'. "#" labels name files, and
// "!click" falls through to the next statement.
TEST_F(InterpreterTest, JumpsToLabels) {
    struct Case {
        const char* script;
        Strings expected;
    };
    const Case cases[] = {
        {"jump Loop\nx\n*loop\ny", {"y"}},
        {"jump *Loop\nx\n*LOOP\ny", {"y"}},
        {"jump #b.txt\nx\n#a.txt\na\n#B.TXT\nb", {"b"}},
        {"jump next\nx\n*next a b\ny\n*next\nz", {"y", "z"}},  // first match wins, only the first word counts
        {"jump !click\nx", {"x"}},
        {"jump !CLICK\nx", {"x"}},
        // A second character '#' searches on from the current statement.
        {"*a#lbl\nq\njump a#lbl\nr\n*a#lbl\ns", {"q", "s"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(Run(c.script), c.expected);
        EXPECT_FALSE(Ended());
    }
}

// "!end" in any case ends the program silently. An unknown "!" command, a missing label and an
// empty jump each end it with one message.
TEST_F(InterpreterTest, FailedAndSpecialJumpsEndTheProgram) {
    struct Case {
        const char* script;
        const char* message;  // null: no message
    };
    const std::string loop_message = std::string("loop") + kLabelNotFound;
    const std::string foo_message = std::string("!foo") + kUnknownCommand;
    const std::string empty_message = kLabelNotFound;
    const Case cases[] = {
        {"jump !end\nx", nullptr},
        {"jump !End\nx", nullptr},
        // A bare name passes over the first character of each label word.
        {"jump loop\nx\nloop\ny", loop_message.c_str()},
        {"jump !foo\nx", foo_message.c_str()},
        {"jump\nx\n*\ny", empty_message.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        MessageRecorder recorder;
        // FLAG_END stays set from the previous case, so it is cleared before each run.
        GetFlagList().flags = 0;
        EXPECT_EQ(Run(c.script), Strings{});
        EXPECT_TRUE(Ended());
        if (c.message) {
            ASSERT_EQ(recorder.Messages().size(), 1u);
            EXPECT_EQ(recorder.Messages()[0].text, c.message);
            EXPECT_EQ(recorder.Messages()[0].caption, std::nullopt);
        } else {
            EXPECT_TRUE(recorder.Messages().empty());
        }
    }
}

// The label points into the script's statement buffer, which the label search overwrites. Jump
// must therefore keep its own copy to pass over "*a" and still find "*b", leaving "after" as the
// next line.
TEST_F(InterpreterTest, JumpCopiesALabelThatLivesInTheStatementBuffer) {
    ScriptText script("zzz *b\n*a\n*b\nafter");
    ASSERT_NE(script.line(), nullptr);
    ASSERT_STREQ(script.word(), "zzz");
    char* label = script.word();
    ASSERT_STREQ(label, "*b");
    host.jump(label, script);
    EXPECT_FALSE(Ended());
    EXPECT_STREQ(script.line(), "after");
}

// def_decode returns true only for statements it handles itself: "#" labels, endif in any case,
// and variable statements. Unknown words, "ifx" and null return false.
TEST_F(InterpreterTest, DefDecodeTakesOnlyBuiltInStatements) {
    ScriptText script("");
    struct Case {
        const char* word;
        bool handled;
    };
    for (const Case c : {Case{"#file.txt", true}, Case{"endif", true}, Case{"Endif", true},
                         Case{"foo", false}, Case{"ifx", false}, Case{nullptr, false}, Case{"%1", true}}) {
        SCOPED_TRACE(c.word ? c.word : "(null)");
        EXPECT_EQ(host.def_decode(c.word, script), c.handled);
    }
}

// The player overrides jump, and plug-ins may read values their own way:
// the built-in statements must call both through the object.
class OverridingHost : public StatementLoopHost {
public:
    // Records each label before deferring to the default jump.
    void jump(const char* label, Lorquin::vynDecode& script) override {
        labels.emplace_back(label);
        StatementLoopHost::jump(label, script);
    }
    // Reads the word "seven" as 7, so the test can tell whether the interpreter reads values
    // through the object.
    int ATOI(const char* word) override {
        if (word && std::strcmp(word, "seven") == 0) return 7;
        return StatementLoopHost::ATOI(word);
    }
    Strings labels;
};

// The assignment and the comparison both read "seven" through the overridden ATOI, and the jump
// inside the if goes through the overridden jump, which records "*there".
TEST_F(InterpreterTest, OverridesOfJumpAndAtoiAreHonoured) {
    ScriptText script("%1 = seven\nif %1 == seven\njump *there\nendif\nskipped\n*there\nfinal");
    OverridingHost overriding;
    overriding.Run(script);
    EXPECT_EQ(tables.Integer(1), 7);
    EXPECT_EQ(overriding.labels, Strings{"*there"});
    EXPECT_EQ(overriding.ran, Strings{"final"});
}

}  // namespace
