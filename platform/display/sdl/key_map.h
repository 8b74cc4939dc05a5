// key_map.h: SDL keys as the Windows virtual-key codes the window system expects.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "virtual_keys.h"

namespace display::sdl {

// The virtual-key codes and controlCharOf are the same for every desktop backend.
using namespace common;

// The virtual key of an SDL key, 0 for keys Windows 3.1 has no code for.
// Letters follow the keyboard layout (sym), as Windows letters do; the digit row, the
// punctuation keys and the keypad follow the key's position (scancode) as on a US keyboard.
// Keypad keys read as navigation keys unless Num Lock is on, as on Windows.
uint16_t virtualKeyOf(const SDL_Keysym& key);

// The Modifier bits (display.h) of SDL's modifier state.
uint8_t modifiersOf(uint16_t sdlMod);
// The Lock bits (display.h) of SDL's modifier state, which holds the locks after the event.
uint8_t locksOf(uint16_t sdlMod);

} // namespace display::sdl
