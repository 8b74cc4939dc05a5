// x11_scan_code.h: X keycodes as the set-1 scan codes of the PC keyboard that key messages
// carry.
#pragma once

#include <cstdint>

namespace display::x11 {

// The set-1 scan code of the key with this X keycode, and whether it sends the E0 prefix;
// false for a key set 1 has no code for. An X server on Linux numbers keys as the kernel
// does plus 8, and the kernel's numbers are set 1's for the keys of a PC keyboard's main
// block, function row and keypad.
bool setOneScanCodeOf(uint8_t keycode, uint8_t& code, bool& extended);

} // namespace display::x11
