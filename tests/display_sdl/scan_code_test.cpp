// SDL scancodes (USB HID usages) to the set-1 scan codes key messages carry, checked row by
// row against the whole US keyboard: every key lands on its place, and no other scancode
// names a place.
#include <gtest/gtest.h>

#include <set>

#include "scan_code.h"
#include "us_keyboard_table.h"

namespace display::sdl {
namespace {

TEST(SdlScanCodes, EveryKeyOfTheUsKeyboardLandsOnItsPlace) {
    for (const us_keyboard_table::Key& key : us_keyboard_table::kKeys) {
        SCOPED_TRACE(key.name);
        uint8_t code = 0;
        bool extended = false;
        ASSERT_TRUE(setOneScanCodeOf(static_cast<SDL_Scancode>(key.usage), code, extended));
        EXPECT_EQ(code, key.scanCode);
        EXPECT_EQ(extended, key.extended);
    }
}

TEST(SdlScanCodes, NoScancodeOutsideTheUsKeyboardHasAPlace) {
    std::set<unsigned> usages;
    for (const us_keyboard_table::Key& key : us_keyboard_table::kKeys) usages.insert(key.usage);
    for (unsigned usage = 0; usage < SDL_NUM_SCANCODES; ++usage) {
        if (usages.count(usage)) continue;
        uint8_t code = 0;
        bool extended = false;
        EXPECT_FALSE(setOneScanCodeOf(static_cast<SDL_Scancode>(usage), code, extended))
            << SDL_GetScancodeName(static_cast<SDL_Scancode>(usage)) << " gives " << int(code);
    }
}

} // namespace
} // namespace display::sdl
