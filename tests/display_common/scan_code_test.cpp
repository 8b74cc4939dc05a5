// X keycodes to the set-1 scan codes key messages carry; each key is checked against the
// headless display's US keyboard, which reads the same places.
#include <gtest/gtest.h>

#include "scan_code.h"
#include "us_key_place.h"

namespace display::common {
namespace {

TEST(XkbScanCodes, EveryKeyLandsOnItsPlaceOfTheUsKeyboard) {
    struct Case {
        uint8_t keycode; // X keycode: the kernel's key number + 8
        uint16_t vk;     // the key at that place on a US keyboard
    };
    const Case cases[] = {
        {38, 'A'},  {24, 'Q'},  {58, 'M'},   {52, 'Z'},   {10, '1'},  {19, '0'},
        {9, 0x1B},  {36, 0x0D}, {22, 0x08},  {23, 0x09},  {47, 0xBA}, {61, 0xBF},
        {67, 0x70}, {96, 0x7B}, {113, 0x25}, {119, 0x2E}, {83, 0x64}, {106, 0x6F},
        {50, 0x10}, {37, 0x11}, {110, 0x24}, {116, 0x28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.keycode));
        uint8_t code = 0;
        bool extended = false;
        ASSERT_TRUE(setOneScanCodeOf(c.keycode, code, extended));
        display_common_test::expectPlaceOfUsKey(code, extended, c.vk);
    }
    // The right-hand modifiers share their codes with the left ones, with E0.
    uint8_t code = 0;
    bool extended = false;
    ASSERT_TRUE(setOneScanCodeOf(105, code, extended)); // right Ctrl
    EXPECT_EQ(code, 0x1D);
    EXPECT_TRUE(extended);
    // Keypad Enter is Enter's code with E0.
    ASSERT_TRUE(setOneScanCodeOf(104, code, extended));
    EXPECT_EQ(code, 0x1C);
    EXPECT_TRUE(extended);
    EXPECT_FALSE(setOneScanCodeOf(133, code, extended)) << "no Windows key in set 1";
    EXPECT_FALSE(setOneScanCodeOf(5, code, extended)) << "below the first keycode";
}

} // namespace
} // namespace display::common
