#include <lorquin/ascii_case.h>

#include <string>

#include <gtest/gtest.h>

namespace {

// Only the 52 ASCII letters change; the six characters between 'Z' and 'a',
// the neighbours '@' and '{', control bytes and every byte from 0x80 on
// (Latin-1 capitals, Shift-JIS lead and trail bytes) stay as they are.
TEST(AsciiCaseTest, OnlyAsciiLettersChangeCase) {
    struct Case {
        const char* name;
        unsigned char byte;
        unsigned char lower;
        unsigned char upper;
    };
    const Case cases[] = {
        {"A", 'A', 'a', 'A'},
        {"Z", 'Z', 'z', 'Z'},
        {"a", 'a', 'a', 'A'},
        {"z", 'z', 'z', 'Z'},
        {"'@' before 'A'", '@', '@', '@'},
        {"'[' after 'Z'", '[', '[', '['},
        {"'`' before 'a'", '`', '`', '`'},
        {"'{' after 'z'", '{', '{', '{'},
        {"digit", '7', '7', '7'},
        {"NUL", 0x00, 0x00, 0x00},
        {"0x80", 0x80, 0x80, 0x80},
        {"Latin-1 capital E acute", 0xC9, 0xC9, 0xC9},
        {"Latin-1 small e acute", 0xE9, 0xE9, 0xE9},
        {"lead byte 0x82", 0x82, 0x82, 0x82},
        {"0xFF", 0xFF, 0xFF, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lorquin::LowerAscii(c.byte), c.lower);
        EXPECT_EQ(Lorquin::UpperAscii(c.byte), c.upper);
    }
    int changed = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const auto c = static_cast<unsigned char>(byte);
        changed += Lorquin::LowerAscii(c) != c;
        changed += Lorquin::UpperAscii(c) != c;
    }
    EXPECT_EQ(changed, 52);
}

TEST(AsciiCaseTest, EqualityIgnoresOnlyAsciiCase) {
    struct Case {
        const char* name;
        std::string a;
        std::string b;
        bool equal;
    };
    const Case cases[] = {
        {"same", "scr", "scr", true},
        {"mixed case", "Image.PNG", "image.png", true},
        {"empty", "", "", true},
        {"prefix only", "scr", "scr2", false},
        {"'[' is no 'Z' in disguise", "[", "{", false},
        {"Latin-1 capitals do not fold", "\xC9", "\xE9", false},
        {"a kanji is compared byte for byte", "\x8C\xA9", "\x8C\xA9", true},
        // Every byte is compared alone, so a trail byte in 'A'-'Z' folds as
        // any other byte does.
        {"trail byte in 'A'-'Z'", "\x83\x41", "\x83\x61", true},
        {"embedded NUL counts", std::string("a\0b", 3), std::string("A\0c", 3), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lorquin::EqualsFolded(c.a, c.b), c.equal);
        EXPECT_EQ(Lorquin::CompareFolded(c.a, c.b) == 0, c.equal);
        EXPECT_EQ(Lorquin::CompareUpperCased(c.a, c.b) == 0, c.equal);
    }
}

// The two orders agree on letters and disagree on the six characters between
// 'Z' and 'a', which sort before the letters lower-cased and after them
// upper-cased; a shorter name sorts before a longer one it begins.
TEST(AsciiCaseTest, LowerAndUpperCasedOrdersDifferBetweenZAndA) {
    struct Case {
        const char* name;
        const char* a;
        const char* b;
        int lower_order;  // sign of CompareFolded(a, b)
        int upper_order;  // sign of CompareUpperCased(a, b)
    };
    const Case cases[] = {
        {"letters, case ignored", "apple", "BANANA", -1, -1},
        {"'_' and a letter", "_init", "main", -1, 1},
        {"'[' and a capital", "[a]", "B", -1, 1},
        {"'`' and a letter", "`q", "z", -1, 1},
        {"'^' against '_'", "^", "_", -1, -1},
        {"prefix", "main", "main2", -1, -1},
        {"longer", "main2", "MAIN", 1, 1},
        {"bytes from 0x80 after ASCII", "\x82\xA0", "z", 1, 1},
    };
    const auto sign = [](int value) { return (value > 0) - (value < 0); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sign(Lorquin::CompareFolded(c.a, c.b)), c.lower_order);
        EXPECT_EQ(sign(Lorquin::CompareFolded(c.b, c.a)), -c.lower_order);
        EXPECT_EQ(sign(Lorquin::CompareUpperCased(c.a, c.b)), c.upper_order);
        EXPECT_EQ(sign(Lorquin::CompareUpperCased(c.b, c.a)), -c.upper_order);
    }
}

}  // namespace
