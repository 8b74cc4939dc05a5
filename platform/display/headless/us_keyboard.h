// us_keyboard.h: what the keys of a US keyboard type, for scripted input.
#pragma once

#include <cstdint>

namespace display {

// The code page 1252 character a key types with these modifiers, 0 when it types none.
uint8_t characterOfKey(uint16_t vk, uint8_t modifiers);

// The key that types ch and whether it needs Shift. False when no key types it.
bool keyOfCharacter(uint8_t ch, uint16_t& vk, bool& shift);

} // namespace display
