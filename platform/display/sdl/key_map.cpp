// key_map.cpp: the tables from SDL keycodes and scancodes to virtual-key codes.
#include "key_map.h"

#include "display/display.h"

namespace display::sdl {

namespace {

struct KeyRow {
    SDL_Keycode sym;
    uint16_t vk;
};

// Keys with a name rather than a character: the same on every layout.
constexpr KeyRow kNamedKeys[] = {
    {SDLK_BACKSPACE, VkBack},
    {SDLK_TAB, VkTab},
    {SDLK_RETURN, VkReturn},
    {SDLK_RETURN2, VkReturn},
    {SDLK_LSHIFT, VkShift},
    {SDLK_RSHIFT, VkShift},
    {SDLK_LCTRL, VkControl},
    {SDLK_RCTRL, VkControl},
    {SDLK_LALT, VkMenu},
    {SDLK_RALT, VkMenu},
    {SDLK_PAUSE, VkPause},
    {SDLK_CAPSLOCK, VkCapital},
    {SDLK_ESCAPE, VkEscape},
    {SDLK_SPACE, VkSpace},
    {SDLK_PAGEUP, VkPrior},
    {SDLK_PAGEDOWN, VkNext},
    {SDLK_END, VkEnd},
    {SDLK_HOME, VkHome},
    {SDLK_LEFT, VkLeft},
    {SDLK_UP, VkUp},
    {SDLK_RIGHT, VkRight},
    {SDLK_DOWN, VkDown},
    {SDLK_PRINTSCREEN, VkSnapshot},
    {SDLK_INSERT, VkInsert},
    {SDLK_DELETE, VkDelete},
    {SDLK_NUMLOCKCLEAR, VkNumLock},
    {SDLK_SCROLLLOCK, VkScroll},
    {SDLK_CLEAR, VkClear},
};

struct ScancodeRow {
    SDL_Scancode scancode;
    uint16_t vk;
};

// Punctuation by position on a US keyboard.
constexpr ScancodeRow kPunctuation[] = {
    {SDL_SCANCODE_SEMICOLON, VkOem1},
    {SDL_SCANCODE_EQUALS, VkOemPlus},
    {SDL_SCANCODE_COMMA, VkOemComma},
    {SDL_SCANCODE_MINUS, VkOemMinus},
    {SDL_SCANCODE_PERIOD, VkOemPeriod},
    {SDL_SCANCODE_SLASH, VkOem2},
    {SDL_SCANCODE_GRAVE, VkOem3},
    {SDL_SCANCODE_LEFTBRACKET, VkOem4},
    {SDL_SCANCODE_BACKSLASH, VkOem5},
    {SDL_SCANCODE_NONUSHASH, VkOem5},
    {SDL_SCANCODE_RIGHTBRACKET, VkOem6},
    {SDL_SCANCODE_APOSTROPHE, VkOem7},
    {SDL_SCANCODE_NONUSBACKSLASH, VkOem102},
};

struct KeypadRow {
    SDL_Scancode scancode;
    uint16_t withNumLock;
    uint16_t withoutNumLock;
};

constexpr KeypadRow kKeypad[] = {
    {SDL_SCANCODE_KP_0, VkNumpad0 + 0, VkInsert},
    {SDL_SCANCODE_KP_1, VkNumpad0 + 1, VkEnd},
    {SDL_SCANCODE_KP_2, VkNumpad0 + 2, VkDown},
    {SDL_SCANCODE_KP_3, VkNumpad0 + 3, VkNext},
    {SDL_SCANCODE_KP_4, VkNumpad0 + 4, VkLeft},
    {SDL_SCANCODE_KP_5, VkNumpad0 + 5, VkClear},
    {SDL_SCANCODE_KP_6, VkNumpad0 + 6, VkRight},
    {SDL_SCANCODE_KP_7, VkNumpad0 + 7, VkHome},
    {SDL_SCANCODE_KP_8, VkNumpad0 + 8, VkUp},
    {SDL_SCANCODE_KP_9, VkNumpad0 + 9, VkPrior},
    {SDL_SCANCODE_KP_PERIOD, VkDecimal, VkDelete},
    {SDL_SCANCODE_KP_DIVIDE, VkDivide, VkDivide},
    {SDL_SCANCODE_KP_MULTIPLY, VkMultiply, VkMultiply},
    {SDL_SCANCODE_KP_MINUS, VkSubtract, VkSubtract},
    {SDL_SCANCODE_KP_PLUS, VkAdd, VkAdd},
    {SDL_SCANCODE_KP_ENTER, VkReturn, VkReturn},
};

} // namespace

uint16_t virtualKeyOf(const SDL_Keysym& key) {
    if (key.sym >= SDLK_a && key.sym <= SDLK_z)
        return static_cast<uint16_t>('A' + key.sym - SDLK_a);

    for (const KeypadRow& row : kKeypad)
        if (row.scancode == key.scancode)
            return (key.mod & KMOD_NUM) ? row.withNumLock : row.withoutNumLock;

    // Pause with Ctrl is Break.
    if (key.sym == SDLK_PAUSE && (key.mod & KMOD_CTRL)) return VkCancel;
    for (const KeyRow& row : kNamedKeys)
        if (row.sym == key.sym) return row.vk;
    if (key.sym >= SDLK_F1 && key.sym <= SDLK_F12)
        return static_cast<uint16_t>(VkF1 + key.sym - SDLK_F1);
    if (key.sym >= SDLK_F13 && key.sym <= SDLK_F24)
        return static_cast<uint16_t>(VkF12 + 1 + key.sym - SDLK_F13);

    // SDL numbers the digit row 1..9, then 0.
    if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_9)
        return static_cast<uint16_t>('1' + key.scancode - SDL_SCANCODE_1);
    if (key.scancode == SDL_SCANCODE_0) return '0';
    for (const ScancodeRow& row : kPunctuation)
        if (row.scancode == key.scancode) return row.vk;

    // A layout without Latin letters still has the keys where A..Z sit.
    if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z)
        return static_cast<uint16_t>('A' + key.scancode - SDL_SCANCODE_A);
    return 0;
}

uint8_t modifiersOf(uint16_t sdlMod) {
    uint8_t modifiers = 0;
    if (sdlMod & KMOD_SHIFT) modifiers |= ModShift;
    if (sdlMod & KMOD_CTRL) modifiers |= ModCtrl;
    if (sdlMod & KMOD_ALT) modifiers |= ModAlt;
    return modifiers;
}

uint8_t locksOf(uint16_t sdlMod) {
    uint8_t locks = LocksKnown;
    if (sdlMod & KMOD_CAPS) locks |= LockCaps;
    if (sdlMod & KMOD_NUM) locks |= LockNum;
    return locks;
}

} // namespace display::sdl
