// xkb_key_meaning.cpp: keysyms and key positions as virtual keys and characters.
#include "xkb_key_meaning.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <cstdlib>
#include <string_view>

#include "cp1252.h"
#include "display/display.h"
#include "virtual_keys.h"

namespace display::common {

namespace {

// Keys with a name rather than a character: the same on every layout. The keypad's keysyms
// already follow Num Lock (KP_1 or KP_End), as Windows' virtual keys do.
constexpr KeysymRow kNamedKeys[] = {
    {XKB_KEY_BackSpace, VkBack},
    {XKB_KEY_Tab, VkTab},
    {XKB_KEY_ISO_Left_Tab, VkTab},
    {XKB_KEY_Return, VkReturn},
    {XKB_KEY_Shift_L, VkShift},
    {XKB_KEY_Shift_R, VkShift},
    {XKB_KEY_Control_L, VkControl},
    {XKB_KEY_Control_R, VkControl},
    {XKB_KEY_Alt_L, VkMenu},
    {XKB_KEY_Alt_R, VkMenu},
    {XKB_KEY_Meta_L, VkMenu},
    {XKB_KEY_Meta_R, VkMenu},
    {XKB_KEY_Pause, VkPause},
    {XKB_KEY_Break, VkCancel}, // Pause with Ctrl
    {XKB_KEY_Caps_Lock, VkCapital},
    {XKB_KEY_Escape, VkEscape},
    {XKB_KEY_space, VkSpace},
    {XKB_KEY_Prior, VkPrior},
    {XKB_KEY_Next, VkNext},
    {XKB_KEY_End, VkEnd},
    {XKB_KEY_Home, VkHome},
    {XKB_KEY_Left, VkLeft},
    {XKB_KEY_Up, VkUp},
    {XKB_KEY_Right, VkRight},
    {XKB_KEY_Down, VkDown},
    {XKB_KEY_Print, VkSnapshot},
    {XKB_KEY_Insert, VkInsert},
    {XKB_KEY_Delete, VkDelete},
    {XKB_KEY_Num_Lock, VkNumLock},
    {XKB_KEY_Scroll_Lock, VkScroll},
    {XKB_KEY_Clear, VkClear},
    {XKB_KEY_KP_Insert, VkInsert},
    {XKB_KEY_KP_End, VkEnd},
    {XKB_KEY_KP_Down, VkDown},
    {XKB_KEY_KP_Next, VkNext},
    {XKB_KEY_KP_Left, VkLeft},
    {XKB_KEY_KP_Begin, VkClear},
    {XKB_KEY_KP_Right, VkRight},
    {XKB_KEY_KP_Home, VkHome},
    {XKB_KEY_KP_Up, VkUp},
    {XKB_KEY_KP_Prior, VkPrior},
    {XKB_KEY_KP_Delete, VkDelete},
    {XKB_KEY_KP_Decimal, VkDecimal},
    {XKB_KEY_KP_Divide, VkDivide},
    {XKB_KEY_KP_Multiply, VkMultiply},
    {XKB_KEY_KP_Subtract, VkSubtract},
    {XKB_KEY_KP_Add, VkAdd},
    {XKB_KEY_KP_Enter, VkReturn},
};

struct PositionRow {
    uint32_t evdevCode;
    uint16_t vk;
};

// Punctuation by its position on a US keyboard (evdev codes).
constexpr PositionRow kPunctuation[] = {
    {12, VkOemMinus}, {13, VkOemPlus},   {26, VkOem4}, {27, VkOem6},
    {39, VkOem1},     {40, VkOem7},      {41, VkOem3}, {43, VkOem5},
    {51, VkOemComma}, {52, VkOemPeriod}, {53, VkOem2}, {86, VkOem102},
};

// The letters by position: the three rows of a US keyboard, from their first evdev code.
struct LetterRow {
    uint32_t first;
    const char* letters;
};
constexpr LetterRow kLetterRows[] = {{16, "QWERTYUIOP"}, {30, "ASDFGHJKL"}, {44, "ZXCVBNM"}};

} // namespace

uint16_t virtualKeyOfKeysym(uint32_t keysym) {
    if (keysym >= XKB_KEY_a && keysym <= XKB_KEY_z)
        return static_cast<uint16_t>('A' + keysym - XKB_KEY_a);
    if (keysym >= XKB_KEY_A && keysym <= XKB_KEY_Z) return static_cast<uint16_t>(keysym);
    if (keysym >= XKB_KEY_KP_0 && keysym <= XKB_KEY_KP_9)
        return static_cast<uint16_t>(VkNumpad0 + keysym - XKB_KEY_KP_0);
    if (keysym >= XKB_KEY_F1 && keysym <= XKB_KEY_F24)
        return static_cast<uint16_t>(VkF1 + keysym - XKB_KEY_F1);
    for (const KeysymRow& row : kNamedKeys)
        if (row.keysym == keysym) return row.vk;
    return 0;
}

uint16_t virtualKeyOfPosition(uint32_t evdevCode) {
    // The digit row: evdev numbers 1..9 from 2, then 0 at 11.
    if (evdevCode >= 2 && evdevCode <= 10) return static_cast<uint16_t>('1' + evdevCode - 2);
    if (evdevCode == 11) return '0';
    for (const PositionRow& row : kPunctuation)
        if (row.evdevCode == evdevCode) return row.vk;
    for (const LetterRow& row : kLetterRows) {
        const std::string_view letters(row.letters);
        if (evdevCode >= row.first && evdevCode < row.first + letters.size())
            return static_cast<uint16_t>(letters[evdevCode - row.first]);
    }
    return 0;
}

bool isDeadKey(uint32_t keysym) {
    return keysym >= XKB_KEY_dead_grave && keysym <= 0xfe8f;
}

const char* localeOfCharacters() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "C";
}

uint8_t modifiersAfter(uint16_t vk, bool pressed, uint8_t before) {
    uint8_t bit = 0;
    switch (vk) {
    case VkShift: bit = ModShift; break;
    case VkControl: bit = ModCtrl; break;
    case VkMenu: bit = ModAlt; break;
    default: return before;
    }
    return static_cast<uint8_t>(pressed ? before | bit : before & ~bit);
}

void appendTyped(char32_t codePoint, std::string& characters) {
    if (codePoint < 0x20 && codePoint != 0x08 && codePoint != 0x09 && codePoint != 0x0D &&
        codePoint != 0x1B)
        return;
    if (codePoint == 0x7F) return;
    if (const auto byte = cp1252FromCodePoint(codePoint)) characters += static_cast<char>(*byte);
}

void queueKeyEvents(const KeyMeaning& meaning, bool pressed, InputEvent event,
                    std::deque<InputEvent>& queue) {
    event.vk = meaning.vk;
    event.modifiers = meaning.modifiers;
    if (!pressed) {
        if (event.vk != 0) queue.push_back(event);
        return;
    }
    if (!meaning.characters.empty()) event.ch = static_cast<uint8_t>(meaning.characters[0]);
    if (event.vk != 0 || event.ch != 0) queue.push_back(event);
    // A compose sequence can type more than one character; the rest come without a key.
    for (size_t i = 1; i < meaning.characters.size(); ++i) {
        InputEvent more = event;
        more.vk = 0;
        more.scanCode = 0;
        more.extended = false;
        more.ch = static_cast<uint8_t>(meaning.characters[i]);
        queue.push_back(more);
    }
}

} // namespace display::common
