// SDL scancodes (USB HID usages) to the set-1 scan codes key messages carry; each key is
// checked against the headless display's US keyboard, which reads the same places.
#include <gtest/gtest.h>

#include "scan_code.h"
#include "us_key_place.h"

namespace display::sdl {
namespace {

TEST(SdlScanCodes, EveryKeyLandsOnItsPlaceOfTheUsKeyboard) {
    struct Case {
        SDL_Scancode usage;
        uint16_t vk; // the key at that place on a US keyboard
    };
    const Case cases[] = {
        {SDL_SCANCODE_A, 'A'},       {SDL_SCANCODE_Q, 'Q'},          {SDL_SCANCODE_M, 'M'},
        {SDL_SCANCODE_Z, 'Z'},       {SDL_SCANCODE_1, '1'},          {SDL_SCANCODE_0, '0'},
        {SDL_SCANCODE_ESCAPE, 0x1B}, {SDL_SCANCODE_RETURN, 0x0D},    {SDL_SCANCODE_BACKSPACE, 0x08},
        {SDL_SCANCODE_TAB, 0x09},    {SDL_SCANCODE_SEMICOLON, 0xBA}, {SDL_SCANCODE_SLASH, 0xBF},
        {SDL_SCANCODE_F1, 0x70},     {SDL_SCANCODE_F12, 0x7B},       {SDL_SCANCODE_LEFT, 0x25},
        {SDL_SCANCODE_DELETE, 0x2E}, {SDL_SCANCODE_KP_4, 0x64},      {SDL_SCANCODE_KP_DIVIDE, 0x6F},
        {SDL_SCANCODE_LSHIFT, 0x10}, {SDL_SCANCODE_LCTRL, 0x11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.usage));
        uint8_t code = 0;
        bool extended = false;
        ASSERT_TRUE(setOneScanCodeOf(c.usage, code, extended));
        display_common_test::expectPlaceOfUsKey(code, extended, c.vk);
    }
    // The right-hand modifiers share their codes with the left ones, with E0.
    uint8_t code = 0;
    bool extended = false;
    ASSERT_TRUE(setOneScanCodeOf(SDL_SCANCODE_RCTRL, code, extended));
    EXPECT_EQ(code, 0x1D);
    EXPECT_TRUE(extended);
    EXPECT_FALSE(setOneScanCodeOf(SDL_SCANCODE_LGUI, code, extended)) << "no Windows key in set 1";
}

} // namespace
} // namespace display::sdl
