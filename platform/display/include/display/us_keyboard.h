// us_keyboard.h: the US keyboard layout: its keys, where they are and what they type.
//
// The keys are those of the 101-key PC keyboard, with the extra key of the 102-key (ISO)
// one; Windows 3.1 knows no Windows or menu keys. Scripted input types through it, the
// window system's ToAscii reads it for keys that come as messages rather than from the
// desktop, and the desktop backends take the control characters of Ctrl from it.
#pragma once

#include <cstdint>
#include <span>

namespace display {

// One key of the keyboard.
struct UsKey {
    const char* name;
    uint16_t vk; // its virtual key; a keypad key's with Num Lock on
    // A keypad key's virtual key with Num Lock off (a navigation key, or VK_CLEAR for 5);
    // 0 for a key that Num Lock does not change.
    uint16_t vkWithoutNumLock;
    uint8_t scanCode; // its set-1 scan code, the one key messages carry
    bool extended;    // sent with the E0 prefix: lParam bit 24 of its key messages
};

// Every key, the main block first, so that of two keys with one virtual key (left and right
// Ctrl, Enter and keypad Enter) the main one comes first.
std::span<const UsKey> usKeyboard();

// The key with this virtual key (a keypad key by its Num Lock on key), the main one of two;
// null for a virtual key no key has.
const UsKey* usKeyOf(uint16_t vk);

// The virtual key that Windows gives for a key: a keypad key's navigation key while Num
// Lock is off, and VK_CANCEL for Pause with Ctrl (Ctrl+Break).
uint16_t virtualKeyOfUsKey(const UsKey& key, uint8_t modifiers, bool numLock);

// Whether a key types a character with these modifiers (display.h) and Caps Lock, and which
// (code page 1252), as Windows' US layout gives it: Caps Lock shifts the letters alone,
// Ctrl makes the control characters (Ctrl+A..Z 0x01..0x1A, Ctrl+[ ESC, Ctrl+\ 0x1C, Ctrl+]
// 0x1D, Ctrl+Enter LF, Ctrl+Backspace DEL, Ctrl+Shift+2 NUL, Ctrl+Shift+6 0x1E,
// Ctrl+Shift+- 0x1F, Ctrl+Break 0x03), Ctrl with Alt types nothing. Num Lock does not
// count: the virtual key already says whether a keypad key is a digit.
bool typesCharacter(uint16_t vk, uint8_t modifiers, bool capsLock, uint8_t& ch);

// The same, 0 when it types none (or NUL, which the display's events cannot carry).
uint8_t characterOfKey(uint16_t vk, uint8_t modifiers, bool capsLock = false);

// The key that types ch and whether it needs Shift (without Caps Lock). False when no key
// types it without Ctrl.
bool keyOfCharacter(uint8_t ch, uint16_t& vk, bool& shift);

// The set-1 scan code of the key with this virtual-key code on a US keyboard, and whether
// it is an extended (E0) key; false for a virtual key with no key of its own.
bool scanCodeOfKey(uint16_t vk, uint8_t& scanCode, bool& extended);

} // namespace display
