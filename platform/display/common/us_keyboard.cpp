// us_keyboard.cpp: the US keyboard layout, both ways.
#include "display/us_keyboard.h"

#include "display/display.h"

namespace display {
namespace {

// Virtual-key codes of the keys below; the display layer sits under winuser.h.
constexpr uint16_t kVkCancel = 0x03;
constexpr uint16_t kVkBack = 0x08;
constexpr uint16_t kVkTab = 0x09;
constexpr uint16_t kVkReturn = 0x0D;
constexpr uint16_t kVkPause = 0x13;
constexpr uint16_t kVkEscape = 0x1B;
constexpr uint16_t kVkSpace = 0x20;
constexpr uint16_t kVkNumpad0 = 0x60;

// Ctrl+Break: Pause with Ctrl is a key of its own to Windows, at Scroll Lock's code with E0.
constexpr uint8_t kBreakScanCode = 0x46;

constexpr UsKey kKeys[] = {
    {"Esc", 0x1B, 0, 0x01, false},
    {"1", '1', 0, 0x02, false},
    {"2", '2', 0, 0x03, false},
    {"3", '3', 0, 0x04, false},
    {"4", '4', 0, 0x05, false},
    {"5", '5', 0, 0x06, false},
    {"6", '6', 0, 0x07, false},
    {"7", '7', 0, 0x08, false},
    {"8", '8', 0, 0x09, false},
    {"9", '9', 0, 0x0A, false},
    {"0", '0', 0, 0x0B, false},
    {"- _", 0xBD, 0, 0x0C, false},
    {"= +", 0xBB, 0, 0x0D, false},
    {"Backspace", 0x08, 0, 0x0E, false},
    {"Tab", 0x09, 0, 0x0F, false},
    {"Q", 'Q', 0, 0x10, false},
    {"W", 'W', 0, 0x11, false},
    {"E", 'E', 0, 0x12, false},
    {"R", 'R', 0, 0x13, false},
    {"T", 'T', 0, 0x14, false},
    {"Y", 'Y', 0, 0x15, false},
    {"U", 'U', 0, 0x16, false},
    {"I", 'I', 0, 0x17, false},
    {"O", 'O', 0, 0x18, false},
    {"P", 'P', 0, 0x19, false},
    {"[ {", 0xDB, 0, 0x1A, false},
    {"] }", 0xDD, 0, 0x1B, false},
    {"Enter", 0x0D, 0, 0x1C, false},
    {"left Ctrl", 0x11, 0, 0x1D, false},
    {"A", 'A', 0, 0x1E, false},
    {"S", 'S', 0, 0x1F, false},
    {"D", 'D', 0, 0x20, false},
    {"F", 'F', 0, 0x21, false},
    {"G", 'G', 0, 0x22, false},
    {"H", 'H', 0, 0x23, false},
    {"J", 'J', 0, 0x24, false},
    {"K", 'K', 0, 0x25, false},
    {"L", 'L', 0, 0x26, false},
    {"; :", 0xBA, 0, 0x27, false},
    {"' \"", 0xDE, 0, 0x28, false},
    {"` ~", 0xC0, 0, 0x29, false},
    {"left Shift", 0x10, 0, 0x2A, false},
    {"\\ |", 0xDC, 0, 0x2B, false},
    {"Z", 'Z', 0, 0x2C, false},
    {"X", 'X', 0, 0x2D, false},
    {"C", 'C', 0, 0x2E, false},
    {"V", 'V', 0, 0x2F, false},
    {"B", 'B', 0, 0x30, false},
    {"N", 'N', 0, 0x31, false},
    {"M", 'M', 0, 0x32, false},
    {", <", 0xBC, 0, 0x33, false},
    {". >", 0xBE, 0, 0x34, false},
    {"/ ?", 0xBF, 0, 0x35, false},
    {"right Shift", 0x10, 0, 0x36, false},
    {"keypad *", 0x6A, 0, 0x37, false},
    {"left Alt", 0x12, 0, 0x38, false},
    {"Space", 0x20, 0, 0x39, false},
    {"Caps Lock", 0x14, 0, 0x3A, false},
    {"F1", 0x70, 0, 0x3B, false},
    {"F2", 0x71, 0, 0x3C, false},
    {"F3", 0x72, 0, 0x3D, false},
    {"F4", 0x73, 0, 0x3E, false},
    {"F5", 0x74, 0, 0x3F, false},
    {"F6", 0x75, 0, 0x40, false},
    {"F7", 0x76, 0, 0x41, false},
    {"F8", 0x77, 0, 0x42, false},
    {"F9", 0x78, 0, 0x43, false},
    {"F10", 0x79, 0, 0x44, false},
    {"Num Lock", 0x90, 0, 0x45, true},
    {"Scroll Lock", 0x91, 0, 0x46, false},
    {"keypad 7", 0x67, 0x24, 0x47, false},
    {"keypad 8", 0x68, 0x26, 0x48, false},
    {"keypad 9", 0x69, 0x21, 0x49, false},
    {"keypad -", 0x6D, 0, 0x4A, false},
    {"keypad 4", 0x64, 0x25, 0x4B, false},
    {"keypad 5", 0x65, 0x0C, 0x4C, false},
    {"keypad 6", 0x66, 0x27, 0x4D, false},
    {"keypad +", 0x6B, 0, 0x4E, false},
    {"keypad 1", 0x61, 0x23, 0x4F, false},
    {"keypad 2", 0x62, 0x28, 0x50, false},
    {"keypad 3", 0x63, 0x22, 0x51, false},
    {"keypad 0", 0x60, 0x2D, 0x52, false},
    {"keypad .", 0x6E, 0x2E, 0x53, false},
    {"ISO \\ |", 0xE2, 0, 0x56, false},
    {"F11", 0x7A, 0, 0x57, false},
    {"F12", 0x7B, 0, 0x58, false},
    {"keypad Enter", 0x0D, 0, 0x1C, true},
    {"right Ctrl", 0x11, 0, 0x1D, true},
    {"keypad /", 0x6F, 0, 0x35, true},
    {"Print Screen", 0x2C, 0, 0x37, true},
    {"right Alt", 0x12, 0, 0x38, true},
    {"Home", 0x24, 0, 0x47, true},
    {"Up", 0x26, 0, 0x48, true},
    {"Page Up", 0x21, 0, 0x49, true},
    {"Left", 0x25, 0, 0x4B, true},
    {"Right", 0x27, 0, 0x4D, true},
    {"End", 0x23, 0, 0x4F, true},
    {"Down", 0x28, 0, 0x50, true},
    {"Page Down", 0x22, 0, 0x51, true},
    {"Insert", 0x2D, 0, 0x52, true},
    {"Delete", 0x2E, 0, 0x53, true},
    {"Pause", 0x13, 0, 0x45, false},
};

// No character, in the tables below.
constexpr int16_t kNone = -1;

// What a key types: alone, with Shift, with Ctrl, with Ctrl and Shift.
struct KeyCharacters {
    uint16_t vk;
    int16_t plain, shifted, ctrl, ctrlShift;
};

// The keys that type characters and are neither letters nor digits, in the order in which a
// character is looked for (the main keys before the keypad's).
constexpr KeyCharacters kCharacters[] = {
    {0xBD, '-', '_', kNone, 0x1F},        {0xBB, '=', '+', kNone, kNone},
    {0xDB, '[', '{', 0x1B, kNone},        {0xDD, ']', '}', 0x1D, kNone},
    {0xBA, ';', ':', kNone, kNone},       {0xDE, '\'', '"', kNone, kNone},
    {0xC0, '`', '~', kNone, kNone},       {0xDC, '\\', '|', 0x1C, kNone},
    {0xBC, ',', '<', kNone, kNone},       {0xBE, '.', '>', kNone, kNone},
    {0xBF, '/', '?', kNone, kNone},       {0xE2, '\\', '|', 0x1C, kNone},
    {kVkSpace, ' ', ' ', ' ', kNone},     {kVkReturn, 0x0D, 0x0D, 0x0A, kNone},
    {kVkBack, 0x08, 0x08, 0x7F, kNone},   {kVkTab, 0x09, 0x09, kNone, kNone},
    {kVkEscape, 0x1B, 0x1B, 0x1B, kNone}, {0x6A, '*', '*', kNone, kNone},
    {0x6B, '+', '+', kNone, kNone},       {0x6D, '-', '-', kNone, kNone},
    {0x6E, '.', '.', kNone, kNone},       {0x6F, '/', '/', kNone, kNone},
};

// The shifted characters of the digit row, from '0' to '9'.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

KeyCharacters charactersOf(uint16_t vk) {
    if (vk >= 'A' && vk <= 'Z') {
        // [unconfirmed] Ctrl+Shift with a letter types what Ctrl does.
        const int16_t control = static_cast<int16_t>(vk - 'A' + 1);
        return {vk, static_cast<int16_t>(vk - 'A' + 'a'), static_cast<int16_t>(vk), control,
                control};
    }
    if (vk >= '0' && vk <= '9') {
        // Only Ctrl+Shift+2 (Ctrl+@) and Ctrl+Shift+6 (Ctrl+^) make control characters.
        const int16_t ctrlShift = vk == '2' ? 0x00 : (vk == '6' ? 0x1E : kNone);
        return {vk, static_cast<int16_t>(vk), kShiftedDigits[vk - '0'], kNone, ctrlShift};
    }
    // The keypad's digits type alone; with Shift they are navigation keys before they get here.
    if (vk >= kVkNumpad0 && vk <= kVkNumpad0 + 9)
        return {vk, static_cast<int16_t>('0' + vk - kVkNumpad0), kNone, kNone, kNone};
    if (vk == kVkCancel) return {vk, 0x03, 0x03, 0x03, kNone};
    for (const KeyCharacters& k : kCharacters)
        if (k.vk == vk) return k;
    return {vk, kNone, kNone, kNone, kNone};
}

} // namespace

std::span<const UsKey> usKeyboard() {
    return kKeys;
}

const UsKey* usKeyOf(uint16_t vk) {
    for (const UsKey& k : kKeys)
        if (k.vk == vk) return &k;
    return nullptr;
}

uint16_t virtualKeyOfUsKey(const UsKey& key, uint8_t modifiers, bool numLock) {
    if (key.vkWithoutNumLock != 0 && !numLock) return key.vkWithoutNumLock;
    if (key.vk == kVkPause && (modifiers & ModCtrl)) return kVkCancel;
    return key.vk;
}

bool typesCharacter(uint16_t vk, uint8_t modifiers, bool capsLock, uint8_t& ch) {
    const bool ctrl = (modifiers & ModCtrl) != 0;
    bool shift = (modifiers & ModShift) != 0;
    // Ctrl with Alt is the layout's third level, which the US layout leaves empty.
    if (ctrl && (modifiers & ModAlt)) return false;
    // Caps Lock shifts the letters only, and Shift undoes it.
    if (capsLock && vk >= 'A' && vk <= 'Z') shift = !shift;
    const KeyCharacters k = charactersOf(vk);
    const int16_t typed = ctrl ? (shift ? k.ctrlShift : k.ctrl) : (shift ? k.shifted : k.plain);
    if (typed == kNone) return false;
    ch = static_cast<uint8_t>(typed);
    return true;
}

uint8_t characterOfKey(uint16_t vk, uint8_t modifiers, bool capsLock) {
    uint8_t ch = 0;
    return typesCharacter(vk, modifiers, capsLock, ch) ? ch : 0;
}

bool keyOfCharacter(uint8_t ch, uint16_t& vk, bool& shift) {
    if (ch == '\n') ch = 0x0D;
    for (const UsKey& key : kKeys) {
        const KeyCharacters k = charactersOf(key.vk);
        if (k.plain == ch || k.shifted == ch) {
            vk = key.vk;
            shift = k.plain != ch;
            return true;
        }
    }
    return false;
}

bool scanCodeOfKey(uint16_t vk, uint8_t& scanCode, bool& extended) {
    if (vk == kVkCancel) {
        scanCode = kBreakScanCode;
        extended = true;
        return true;
    }
    extended = false;
    const UsKey* key = usKeyOf(vk);
    if (!key) return false;
    scanCode = key->scanCode;
    extended = key->extended;
    return true;
}

} // namespace display
