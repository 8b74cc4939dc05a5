// xkb_key_meaning.h: what a key means to the window system, from the keysyms and positions of
// an XKB keymap. Data and pure functions only: they need xkbcommon's keysym constants, not the
// library, so every backend that reads an XKB keymap shares them whether it links xkbcommon
// (Wayland) or loads it when the first key comes (X11).
#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace display {
struct InputEvent;
}

namespace display::common {

// What one key press or release means to the window system.
struct KeyMeaning {
    uint16_t vk = 0;        // 0: a key Windows 3.1 has no code for
    uint8_t modifiers = 0;  // Modifier bits (display.h), as they are after this key
    uint8_t locks = 0;      // Lock bits (display.h) after the key; 0 where the backend knows none
    std::string characters; // code page 1252; the first is the key's own, more follow
};

// A keysym that has a virtual key of its own, beyond those every backend gives.
struct KeysymRow {
    uint32_t keysym;
    uint16_t vk;
};

// The virtual key of a keysym, 0 when it has none of its own (then the key's position
// decides).
uint16_t virtualKeyOfKeysym(uint32_t keysym);
// The virtual key of a key by its position on a US keyboard (evdev keycode = X keycode - 8),
// for the digit row, punctuation and letters of layouts without Latin letters.
uint16_t virtualKeyOfPosition(uint32_t evdevCode);

// Whether the keysym is a dead key, which starts a compose sequence.
bool isDeadKey(uint32_t keysym);
// The locale whose compose sequences apply: the one characters are typed in.
const char* localeOfCharacters();

// An event's state is the one before it; the window system wants the one after a modifier
// key went down or up, as it keeps the key state from the modifiers of each key.
uint8_t modifiersAfter(uint16_t vk, bool pressed, uint8_t before);
// A code point as the character a Windows key types: printable code page 1252, or one of the
// four control characters that keys type.
void appendTyped(char32_t codePoint, std::string& characters);

// The input events of a key press or release that meant meaning: event carries the rest (its
// type, time, scan code, locks). A release of a key with no virtual key and a press that types
// nothing give none; a compose sequence that typed more than one character gives the rest
// as presses without a key.
void queueKeyEvents(const KeyMeaning& meaning, bool pressed, InputEvent event,
                    std::deque<InputEvent>& queue);

} // namespace display::common
