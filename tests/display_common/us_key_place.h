// us_key_place.h: checking a backend's table of scan codes against the headless display's US
// keyboard, which reads the same places.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "display/us_keyboard.h"

namespace display_common_test {

// Expects the set-1 code a backend gave a key (code, extended) to be that of vk, the key at
// the same place on a US keyboard.
inline void expectPlaceOfUsKey(uint8_t code, bool extended, uint16_t vk) {
    uint8_t usCode = 0;
    bool usExtended = false;
    ASSERT_TRUE(display::scanCodeOfKey(vk, usCode, usExtended)) << "vk " << vk;
    EXPECT_EQ(code, usCode) << "vk " << vk;
    EXPECT_EQ(extended, usExtended) << "vk " << vk;
}

} // namespace display_common_test
