// us_keyboard.cpp: the US keyboard layout, both ways.
#include "display/us_keyboard.h"

#include "display/display.h"

namespace display {
namespace {

// Virtual-key codes of the keys below; the display layer sits under winuser.h.
constexpr uint16_t kVkBack = 0x08;
constexpr uint16_t kVkTab = 0x09;
constexpr uint16_t kVkReturn = 0x0D;
constexpr uint16_t kVkEscape = 0x1B;
constexpr uint16_t kVkSpace = 0x20;

struct Punctuation {
    uint16_t vk;
    char plain;
    char shifted;
};

// The keys whose characters are neither letters nor digits.
constexpr Punctuation kPunctuation[] = {
    {0xBA, ';', ':'},  {0xBB, '=', '+'}, {0xBC, ',', '<'},  {0xBD, '-', '_'},
    {0xBE, '.', '>'},  {0xBF, '/', '?'}, {0xC0, '`', '~'},  {0xDB, '[', '{'},
    {0xDC, '\\', '|'}, {0xDD, ']', '}'}, {0xDE, '\'', '"'},
};

// The shifted characters of the digit row, from '0' to '9'.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

struct KeyPlace {
    uint16_t vk;
    uint8_t scanCode;
    bool extended;
};

// The keys of a US keyboard by their virtual keys; letters and digits are found by rows.
constexpr KeyPlace kPlaces[] = {
    {0x1B, 0x01, false}, // Esc
    {0xBD, 0x0C, false}, {0xBB, 0x0D, false}, {0x08, 0x0E, false}, {0x09, 0x0F, false},
    {0xDB, 0x1A, false}, {0xDD, 0x1B, false}, {0x0D, 0x1C, false}, {0x11, 0x1D, false},
    {0xBA, 0x27, false}, {0xDE, 0x28, false}, {0xC0, 0x29, false}, {0x10, 0x2A, false},
    {0xDC, 0x2B, false}, {0xBC, 0x33, false}, {0xBE, 0x34, false}, {0xBF, 0x35, false},
    {0x6A, 0x37, false},                                                                // keypad *
    {0x12, 0x38, false}, {0x20, 0x39, false}, {0x14, 0x3A, false}, {0x90, 0x45, false}, // Num Lock
    {0x91, 0x46, false}, // Scroll Lock
    {0x67, 0x47, false}, {0x68, 0x48, false}, {0x69, 0x49, false}, {0x6D, 0x4A, false},
    {0x64, 0x4B, false}, {0x65, 0x4C, false}, {0x66, 0x4D, false}, {0x6B, 0x4E, false},
    {0x61, 0x4F, false}, {0x62, 0x50, false}, {0x63, 0x51, false}, {0x60, 0x52, false},
    {0x6E, 0x53, false},                      // keypad 7..0 and .
    {0xE2, 0x56, false},                      // the extra key of ISO keyboards
    {0x7A, 0x57, false}, {0x7B, 0x58, false}, // F11, F12
    {0x6F, 0x35, true},                       // keypad /
    {0x2C, 0x37, true},                       // Print Screen
    {0x24, 0x47, true},  {0x26, 0x48, true},  {0x21, 0x49, true},  {0x25, 0x4B, true},
    {0x27, 0x4D, true},  {0x23, 0x4F, true},  {0x28, 0x50, true},  {0x22, 0x51, true},
    {0x2D, 0x52, true},  {0x2E, 0x53, true}, // the grey editing and arrow keys
};

// The letters of the three rows, and the scan code of each row's first letter.
constexpr struct {
    const char* letters;
    uint8_t first;
} kLetterRows[] = {{"QWERTYUIOP", 0x10}, {"ASDFGHJKL", 0x1E}, {"ZXCVBNM", 0x2C}};

} // namespace

bool scanCodeOfKey(uint16_t vk, uint8_t& scanCode, bool& extended) {
    extended = false;
    for (const auto& row : kLetterRows) {
        for (int i = 0; row.letters[i] != '\0'; ++i) {
            if (row.letters[i] == static_cast<char>(vk)) {
                scanCode = static_cast<uint8_t>(row.first + i);
                return true;
            }
        }
    }
    if (vk >= '1' && vk <= '9') {
        scanCode = static_cast<uint8_t>(0x02 + vk - '1');
        return true;
    }
    if (vk == '0') {
        scanCode = 0x0B;
        return true;
    }
    if (vk >= 0x70 && vk <= 0x79) { // F1..F10
        scanCode = static_cast<uint8_t>(0x3B + vk - 0x70);
        return true;
    }
    for (const KeyPlace& k : kPlaces) {
        if (k.vk == vk) {
            scanCode = k.scanCode;
            extended = k.extended;
            return true;
        }
    }
    return false;
}

uint8_t characterOfKey(uint16_t vk, uint8_t modifiers) {
    const bool shift = (modifiers & ModShift) != 0;
    const bool ctrl = (modifiers & ModCtrl) != 0;
    if (vk >= 'A' && vk <= 'Z') {
        // Ctrl with a letter types the control character of that letter (Ctrl+C is 3).
        if (ctrl) return static_cast<uint8_t>(vk - 'A' + 1);
        return static_cast<uint8_t>(shift ? vk : vk - 'A' + 'a');
    }
    if (ctrl) return 0;
    if (vk >= '0' && vk <= '9') return static_cast<uint8_t>(shift ? kShiftedDigits[vk - '0'] : vk);
    switch (vk) {
    case kVkBack: return 8;
    case kVkTab: return 9;
    case kVkReturn: return 13;
    case kVkEscape: return 27;
    case kVkSpace: return ' ';
    default: break;
    }
    for (const Punctuation& p : kPunctuation)
        if (p.vk == vk) return static_cast<uint8_t>(shift ? p.shifted : p.plain);
    return 0;
}

bool keyOfCharacter(uint8_t ch, uint16_t& vk, bool& shift) {
    shift = false;
    if (ch >= 'a' && ch <= 'z') {
        vk = static_cast<uint16_t>(ch - 'a' + 'A');
        return true;
    }
    if (ch >= 'A' && ch <= 'Z') {
        vk = ch;
        shift = true;
        return true;
    }
    if (ch >= '0' && ch <= '9') {
        vk = ch;
        return true;
    }
    for (int d = 0; d < 10; ++d) {
        if (kShiftedDigits[d] == static_cast<char>(ch)) {
            vk = static_cast<uint16_t>('0' + d);
            shift = true;
            return true;
        }
    }
    switch (ch) {
    case 8: vk = kVkBack; return true;
    case 9: vk = kVkTab; return true;
    case 10:
    case 13: vk = kVkReturn; return true;
    case 27: vk = kVkEscape; return true;
    case ' ': vk = kVkSpace; return true;
    default: break;
    }
    for (const Punctuation& p : kPunctuation) {
        if (p.plain == static_cast<char>(ch) || p.shifted == static_cast<char>(ch)) {
            vk = p.vk;
            shift = p.shifted == static_cast<char>(ch);
            return true;
        }
    }
    return false;
}

} // namespace display
