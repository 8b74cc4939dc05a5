// us_keyboard.h: the US keyboard layout: what its keys type, and where they are.
//
// Scripted input types through it, and the window system's ToAscii reads it for keys that
// come as messages rather than from the desktop.
#pragma once

#include <cstdint>

namespace display {

// The code page 1252 character a key types with these modifiers, 0 when it types none.
uint8_t characterOfKey(uint16_t vk, uint8_t modifiers);

// The key that types ch and whether it needs Shift. False when no key types it.
bool keyOfCharacter(uint8_t ch, uint16_t& vk, bool& shift);

// The set-1 scan code of the key with this virtual-key code on a US keyboard, and whether
// it is an extended (E0) key; false for a virtual key with no key of its own.
bool scanCodeOfKey(uint16_t vk, uint8_t& scanCode, bool& extended);

} // namespace display
