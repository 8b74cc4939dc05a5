// scan_code.h: XKB keycodes (an X server's, a Wayland compositor's keymap's) as the set-1
// scan codes of the PC keyboard that key messages carry.
#pragma once

#include <cstdint>

namespace display::common {

// The set-1 scan code of the key with this XKB keycode, and whether it sends the E0 prefix;
// false for a key set 1 has no code for. An X server on Linux and a Wayland compositor's
// keymap number keys as the kernel does plus 8, and the kernel's numbers are set 1's for the keys
// of a PC keyboard's main block, function row and keypad.
bool setOneScanCodeOf(uint8_t keycode, uint8_t& code, bool& extended);

} // namespace display::common
