// us_keyboard_table.h: the whole US keyboard, key by key, as Windows and the desktops number
// its keys: what each backend's table and the headless display's keyboard are checked
// against, row by row.
//
// Written from the PC keyboard's set-1 scan codes (E0 keys marked extended; Num Lock, which
// sends no E0, is one of Windows' extended keys), the Linux kernel's key numbers (an X
// server's keycode is that number + 8) and the USB HID keyboard usages (SDL's scancodes).
#pragma once

#include <cstdint>

#include "windows.h"

namespace us_keyboard_table {

struct Key {
    const char* name;
    uint16_t vk;               // a keypad key's with Num Lock on
    uint16_t vkWithoutNumLock; // a keypad key's with Num Lock off, 0 when Num Lock changes nothing
    uint8_t scanCode;
    bool extended;
    uint16_t evdev; // the kernel's key number; 0 for a key an X server does not tell apart
    uint16_t usage; // the USB HID usage
};

// The 101-key keyboard, with the extra keys of the 102-key (ISO) one. Windows 3.1 has no
// Windows or menu keys.
inline constexpr Key kKeys[] = {
    {"Esc", VK_ESCAPE, 0, 0x01, false, 1, 41},
    {"1", '1', 0, 0x02, false, 2, 30},
    {"2", '2', 0, 0x03, false, 3, 31},
    {"3", '3', 0, 0x04, false, 4, 32},
    {"4", '4', 0, 0x05, false, 5, 33},
    {"5", '5', 0, 0x06, false, 6, 34},
    {"6", '6', 0, 0x07, false, 7, 35},
    {"7", '7', 0, 0x08, false, 8, 36},
    {"8", '8', 0, 0x09, false, 9, 37},
    {"9", '9', 0, 0x0A, false, 10, 38},
    {"0", '0', 0, 0x0B, false, 11, 39},
    {"- _", VK_OEM_MINUS, 0, 0x0C, false, 12, 45},
    {"= +", VK_OEM_PLUS, 0, 0x0D, false, 13, 46},
    {"Backspace", VK_BACK, 0, 0x0E, false, 14, 42},
    {"Tab", VK_TAB, 0, 0x0F, false, 15, 43},
    {"Q", 'Q', 0, 0x10, false, 16, 20},
    {"W", 'W', 0, 0x11, false, 17, 26},
    {"E", 'E', 0, 0x12, false, 18, 8},
    {"R", 'R', 0, 0x13, false, 19, 21},
    {"T", 'T', 0, 0x14, false, 20, 23},
    {"Y", 'Y', 0, 0x15, false, 21, 28},
    {"U", 'U', 0, 0x16, false, 22, 24},
    {"I", 'I', 0, 0x17, false, 23, 12},
    {"O", 'O', 0, 0x18, false, 24, 18},
    {"P", 'P', 0, 0x19, false, 25, 19},
    {"[ {", VK_OEM_4, 0, 0x1A, false, 26, 47},
    {"] }", VK_OEM_6, 0, 0x1B, false, 27, 48},
    {"Enter", VK_RETURN, 0, 0x1C, false, 28, 40},
    {"left Ctrl", VK_CONTROL, 0, 0x1D, false, 29, 224},
    {"A", 'A', 0, 0x1E, false, 30, 4},
    {"S", 'S', 0, 0x1F, false, 31, 22},
    {"D", 'D', 0, 0x20, false, 32, 7},
    {"F", 'F', 0, 0x21, false, 33, 9},
    {"G", 'G', 0, 0x22, false, 34, 10},
    {"H", 'H', 0, 0x23, false, 35, 11},
    {"J", 'J', 0, 0x24, false, 36, 13},
    {"K", 'K', 0, 0x25, false, 37, 14},
    {"L", 'L', 0, 0x26, false, 38, 15},
    {"; :", VK_OEM_1, 0, 0x27, false, 39, 51},
    {"' \"", VK_OEM_7, 0, 0x28, false, 40, 52},
    {"` ~", VK_OEM_3, 0, 0x29, false, 41, 53},
    {"left Shift", VK_SHIFT, 0, 0x2A, false, 42, 225},
    {"\\ |", VK_OEM_5, 0, 0x2B, false, 43, 49},
    {"ISO # ~ (the place of \\ |)", VK_OEM_5, 0, 0x2B, false, 0, 50},
    {"Z", 'Z', 0, 0x2C, false, 44, 29},
    {"X", 'X', 0, 0x2D, false, 45, 27},
    {"C", 'C', 0, 0x2E, false, 46, 6},
    {"V", 'V', 0, 0x2F, false, 47, 25},
    {"B", 'B', 0, 0x30, false, 48, 5},
    {"N", 'N', 0, 0x31, false, 49, 17},
    {"M", 'M', 0, 0x32, false, 50, 16},
    {", <", VK_OEM_COMMA, 0, 0x33, false, 51, 54},
    {". >", VK_OEM_PERIOD, 0, 0x34, false, 52, 55},
    {"/ ?", VK_OEM_2, 0, 0x35, false, 53, 56},
    {"right Shift", VK_SHIFT, 0, 0x36, false, 54, 229},
    {"keypad *", VK_MULTIPLY, 0, 0x37, false, 55, 85},
    {"left Alt", VK_MENU, 0, 0x38, false, 56, 226},
    {"Space", VK_SPACE, 0, 0x39, false, 57, 44},
    {"Caps Lock", VK_CAPITAL, 0, 0x3A, false, 58, 57},
    {"F1", VK_F1, 0, 0x3B, false, 59, 58},
    {"F2", VK_F2, 0, 0x3C, false, 60, 59},
    {"F3", VK_F3, 0, 0x3D, false, 61, 60},
    {"F4", VK_F4, 0, 0x3E, false, 62, 61},
    {"F5", VK_F5, 0, 0x3F, false, 63, 62},
    {"F6", VK_F6, 0, 0x40, false, 64, 63},
    {"F7", VK_F7, 0, 0x41, false, 65, 64},
    {"F8", VK_F8, 0, 0x42, false, 66, 65},
    {"F9", VK_F9, 0, 0x43, false, 67, 66},
    {"F10", VK_F10, 0, 0x44, false, 68, 67},
    {"Num Lock", VK_NUMLOCK, 0, 0x45, true, 69, 83},
    {"Scroll Lock", VK_SCROLL, 0, 0x46, false, 70, 71},
    {"keypad 7", VK_NUMPAD7, VK_HOME, 0x47, false, 71, 95},
    {"keypad 8", VK_NUMPAD8, VK_UP, 0x48, false, 72, 96},
    {"keypad 9", VK_NUMPAD9, VK_PRIOR, 0x49, false, 73, 97},
    {"keypad -", VK_SUBTRACT, 0, 0x4A, false, 74, 86},
    {"keypad 4", VK_NUMPAD4, VK_LEFT, 0x4B, false, 75, 92},
    {"keypad 5", VK_NUMPAD5, VK_CLEAR, 0x4C, false, 76, 93},
    {"keypad 6", VK_NUMPAD6, VK_RIGHT, 0x4D, false, 77, 94},
    {"keypad +", VK_ADD, 0, 0x4E, false, 78, 87},
    {"keypad 1", VK_NUMPAD1, VK_END, 0x4F, false, 79, 89},
    {"keypad 2", VK_NUMPAD2, VK_DOWN, 0x50, false, 80, 90},
    {"keypad 3", VK_NUMPAD3, VK_NEXT, 0x51, false, 81, 91},
    {"keypad 0", VK_NUMPAD0, VK_INSERT, 0x52, false, 82, 98},
    {"keypad .", VK_DECIMAL, VK_DELETE, 0x53, false, 83, 99},
    {"ISO \\ | (beside left Shift)", VK_OEM_102, 0, 0x56, false, 86, 100},
    {"F11", VK_F11, 0, 0x57, false, 87, 68},
    {"F12", VK_F12, 0, 0x58, false, 88, 69},
    {"keypad Enter", VK_RETURN, 0, 0x1C, true, 96, 88},
    {"right Ctrl", VK_CONTROL, 0, 0x1D, true, 97, 228},
    {"keypad /", VK_DIVIDE, 0, 0x35, true, 98, 84},
    {"Print Screen", VK_SNAPSHOT, 0, 0x37, true, 99, 70},
    {"right Alt", VK_MENU, 0, 0x38, true, 100, 230},
    {"Home", VK_HOME, 0, 0x47, true, 102, 74},
    {"Up", VK_UP, 0, 0x48, true, 103, 82},
    {"Page Up", VK_PRIOR, 0, 0x49, true, 104, 75},
    {"Left", VK_LEFT, 0, 0x4B, true, 105, 80},
    {"Right", VK_RIGHT, 0, 0x4D, true, 106, 79},
    {"End", VK_END, 0, 0x4F, true, 107, 77},
    {"Down", VK_DOWN, 0, 0x50, true, 108, 81},
    {"Page Down", VK_NEXT, 0, 0x51, true, 109, 78},
    {"Insert", VK_INSERT, 0, 0x52, true, 110, 73},
    {"Delete", VK_DELETE, 0, 0x53, true, 111, 76},
    {"Pause", VK_PAUSE, 0, 0x45, false, 119, 72},
};

} // namespace us_keyboard_table
