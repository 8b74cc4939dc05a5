// XKB keycodes to the set-1 scan codes key messages carry, checked row by row against the
// whole US keyboard: every key lands on its place, and no other keycode names a place.
#include <gtest/gtest.h>

#include <set>

#include "scan_code.h"
#include "us_keyboard_table.h"

namespace display::common {
namespace {

// An X server on Linux numbers the keys as the kernel does, plus 8.
constexpr unsigned kFirstKeycode = 8;

TEST(XkbScanCodes, EveryKeyOfTheUsKeyboardLandsOnItsPlace) {
    for (const us_keyboard_table::Key& key : us_keyboard_table::kKeys) {
        if (key.evdev == 0) continue; // a key the X server does not tell apart from another
        SCOPED_TRACE(key.name);
        uint8_t code = 0;
        bool extended = false;
        ASSERT_TRUE(
            setOneScanCodeOf(static_cast<uint8_t>(key.evdev + kFirstKeycode), code, extended));
        EXPECT_EQ(code, key.scanCode);
        EXPECT_EQ(extended, key.extended);
    }
}

TEST(XkbScanCodes, NoKeycodeOutsideTheUsKeyboardHasAPlace) {
    std::set<unsigned> keycodes;
    for (const us_keyboard_table::Key& key : us_keyboard_table::kKeys)
        if (key.evdev != 0) keycodes.insert(key.evdev + kFirstKeycode);
    for (unsigned keycode = 0; keycode < 256; ++keycode) {
        if (keycodes.count(keycode)) continue;
        uint8_t code = 0;
        bool extended = false;
        EXPECT_FALSE(setOneScanCodeOf(static_cast<uint8_t>(keycode), code, extended))
            << "keycode " << keycode << " gives " << int(code) << (extended ? " with E0" : "");
    }
}

} // namespace
} // namespace display::common
