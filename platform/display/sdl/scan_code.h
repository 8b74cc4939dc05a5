// scan_code.h: SDL scancodes, which are USB HID usages, as the set-1 scan codes of the PC
// keyboard that key messages carry.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace display::sdl {

// The set-1 scan code of a key and whether it sends the E0 prefix; false for a key set 1
// has no code for (the Windows keys, media keys).
bool setOneScanCodeOf(SDL_Scancode scancode, uint8_t& code, bool& extended);

} // namespace display::sdl
