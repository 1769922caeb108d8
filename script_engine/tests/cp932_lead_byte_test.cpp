#include <lorquin/cp932_lead_byte.h>

#include <gtest/gtest.h>

namespace {

TEST(Cp932LeadByteTest, TwoRangesStartDoubleByteCharacters) {
    struct Case {
        unsigned char byte;
        bool lead;
    };
    const Case cases[] = {
        {0x00, false}, {0x40, false}, {0x5C, false}, {0x7F, false}, {0x80, false},  // unassigned
        {0x81, true},                 // first of the lower range
        {0x82, true},                 // hiragana
        {0x9F, true},                 // last of the lower range
        {0xA0, false},                // unassigned
        {0xA1, false},                // half-width katakana are single bytes
        {0xDF, false},                // last half-width katakana
        {0xE0, true},                 // first of the upper range
        {0xEF, true},  {0xFC, true},  // last of the upper range
        {0xFD, false}, {0xFF, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        EXPECT_EQ(Lorquin::IsCp932LeadByte(c.byte), c.lead);
    }
    // 0x81-0x9F and 0xE0-0xFC, nothing else.
    int leads = 0;
    for (int byte = 0; byte < 256; ++byte)
        leads += Lorquin::IsCp932LeadByte(static_cast<unsigned char>(byte));
    EXPECT_EQ(leads, 31 + 29);
}

}  // namespace
