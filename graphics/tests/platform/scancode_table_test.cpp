/*
 * Checks the table that turns SDL scancodes into the key codes the key maps use, and the key-down
 * table that scancode events fill. The first test matches named keys and the letters against
 * KeyCodeFromName. The second requires every scancode from A to keypad period to map to a distinct
 * nonzero code, and unknown or out-of-range scancodes to map to 0. The third drives
 * SetScancodeDown and reads KeyboardState, which is shared state, so it releases all keys first.
 */
#include <fennisk/keyboard_feed.h>

#include <gtest/gtest.h>

#include <SDL_scancode.h>

#include <set>

namespace Fennisk {
namespace {

TEST(ScancodeTableTest, TheKeysOfTheKeyMapsGetTheirCodes) {
    const struct {
        SDL_Scancode scancode;
        const char* name;
    } cases[] = {
        {SDL_SCANCODE_RETURN, "ENTER"}, {SDL_SCANCODE_KP_ENTER, "NUMENTER"}, {SDL_SCANCODE_UP, "UP"},
        {SDL_SCANCODE_DOWN, "DOWN"},    {SDL_SCANCODE_LEFT, "LEFT"},         {SDL_SCANCODE_RIGHT, "RIGHT"},
        {SDL_SCANCODE_LCTRL, "LCTRL"},  {SDL_SCANCODE_RCTRL, "RCTRL"},       {SDL_SCANCODE_F1, "F1"},
        {SDL_SCANCODE_F9, "F9"},        {SDL_SCANCODE_F10, "F10"},           {SDL_SCANCODE_F11, "F11"},
        {SDL_SCANCODE_F12, "F12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeyCodeFromScancode(c.scancode), KeyCodeFromName(c.name));
    }
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        SCOPED_TRACE(letter);
        // SDL numbers the letter scancodes A to Z one after another, so 'C' gives SDL_SCANCODE_A +
        // 2.
        const auto scancode = static_cast<int>(SDL_SCANCODE_A) + (letter - 'A');
        EXPECT_EQ(KeyCodeFromScancode(scancode), KeyCodeFromName(std::string(1, letter)));
    }
}

TEST(ScancodeTableTest, MainBlockKeysHaveDistinctCodesAndUnknownsNone) {
    std::set<int> codes;
    // Any scancode in this range that maps to 0, or to a code already used by another, fails the
    // test.
    for (int scancode = SDL_SCANCODE_A; scancode <= SDL_SCANCODE_KP_PERIOD; ++scancode) {
        if (scancode == SDL_SCANCODE_NONUSHASH) continue;  // shares the backslash position
        const int code = KeyCodeFromScancode(scancode);
        SCOPED_TRACE(scancode);
        EXPECT_NE(code, 0);
        EXPECT_TRUE(codes.insert(code).second) << "code used twice: " << code;
    }
    EXPECT_EQ(KeyCodeFromScancode(SDL_SCANCODE_UNKNOWN), 0);
    // Both sides of the valid range, -1 and SDL_NUM_SCANCODES, must come back as 0.
    EXPECT_EQ(KeyCodeFromScancode(-1), 0);
    EXPECT_EQ(KeyCodeFromScancode(SDL_NUM_SCANCODES), 0);
}

TEST(ScancodeTableTest, EventsSetAndClearTheKeyDownTable) {
    ReleaseAllKeys();
    SetScancodeDown(SDL_SCANCODE_KP_ENTER, true);
    // A pressed key's entry holds exactly KEY_DOWN_BIT, and the entry at 0x1C stays clear, so
    // keypad Enter sets only its own entry.
    EXPECT_EQ(KeyboardState()[0x9C], KEY_DOWN_BIT);
    EXPECT_EQ(KeyboardState()[0x1C], 0);
    SetScancodeDown(SDL_SCANCODE_KP_ENTER, false);
    EXPECT_EQ(KeyboardState()[0x9C], 0);
    // An unknown scancode sets nothing, not even entry 0.
    SetScancodeDown(SDL_SCANCODE_UNKNOWN, true);
    EXPECT_EQ(KeyboardState()[0], 0);
}

}  // namespace
}  // namespace Fennisk
