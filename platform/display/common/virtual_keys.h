// virtual_keys.h: the Windows virtual-key codes the desktop backends produce, and the control
// characters that keys type on Windows.
#pragma once

#include <cstdint>

namespace display::common {

// The virtual-key codes the backends produce, with their Windows values.
enum VirtualKey : uint16_t {
    VkCancel = 0x03, // Ctrl+Break
    VkBack = 0x08,
    VkTab = 0x09,
    VkClear = 0x0C,
    VkReturn = 0x0D,
    VkShift = 0x10,
    VkControl = 0x11,
    VkMenu = 0x12,
    VkPause = 0x13,
    VkCapital = 0x14,
    VkEscape = 0x1B,
    VkSpace = 0x20,
    VkPrior = 0x21,
    VkNext = 0x22,
    VkEnd = 0x23,
    VkHome = 0x24,
    VkLeft = 0x25,
    VkUp = 0x26,
    VkRight = 0x27,
    VkDown = 0x28,
    VkSnapshot = 0x2C,
    VkInsert = 0x2D,
    VkDelete = 0x2E,
    VkNumpad0 = 0x60,
    VkMultiply = 0x6A,
    VkAdd = 0x6B,
    VkSubtract = 0x6D,
    VkDecimal = 0x6E,
    VkDivide = 0x6F,
    VkF1 = 0x70,
    VkF4 = 0x73,
    VkF12 = 0x7B,
    VkF24 = 0x87,
    VkNumLock = 0x90,
    VkScroll = 0x91,
    VkOem1 = 0xBA,      // ;:
    VkOemPlus = 0xBB,   // =+
    VkOemComma = 0xBC,  // ,<
    VkOemMinus = 0xBD,  // -_
    VkOemPeriod = 0xBE, // .>
    VkOem2 = 0xBF,      // /?
    VkOem3 = 0xC0,      // `~
    VkOem4 = 0xDB,      // [{
    VkOem5 = 0xDC,      // \|
    VkOem6 = 0xDD,      // ]}
    VkOem7 = 0xDE,      // '"
    VkOem102 = 0xE2,    // the extra key beside left Shift on ISO keyboards
};

// The character a key types on Windows where the desktop delivers no text for it: Backspace
// 0x08, Tab 0x09, Enter 0x0D, Esc 0x1B, and with Ctrl what the US layout types with Ctrl
// (Ctrl+C is 3, Ctrl+[ is ESC, Ctrl+Enter LF; see us_keyboard.h), else nothing.
uint8_t controlCharOf(uint16_t vk, uint8_t modifiers);

// Ctrl+Break comes from the Pause key, but Windows gives it a place of its own (Scroll Lock's
// code with E0): the place of a key whose virtual key is VkCancel becomes that one.
void placeBreakKey(uint16_t vk, uint8_t& scanCode, bool& extended);

} // namespace display::common
