// us_keyboard.cpp: the US keyboard layout, both ways.
#include "us_keyboard.h"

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

} // namespace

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
