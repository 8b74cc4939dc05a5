// SDL keys to virtual-key codes, modifiers and control characters.
#include <gtest/gtest.h>

#include "display/display.h"
#include "key_map.h"

namespace display::sdl {
namespace {

SDL_Keysym keysym(SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod = KMOD_NONE) {
    SDL_Keysym key{};
    key.sym = sym;
    key.scancode = scancode;
    key.mod = mod;
    return key;
}

TEST(SdlKeyMap, KeysGiveTheirVirtualKeyCodes) {
    struct Case {
        const char* name;
        SDL_Keysym key;
        uint16_t vk;
    };
    const Case cases[] = {
        {"a", keysym(SDLK_a, SDL_SCANCODE_A), 'A'},
        {"z", keysym(SDLK_z, SDL_SCANCODE_Z), 'Z'},
        {"q on AZERTY, where US has a", keysym(SDLK_q, SDL_SCANCODE_A), 'Q'},
        {"Cyrillic letter in the place of F", keysym(0x0430, SDL_SCANCODE_F), 'F'},
        {"0", keysym(SDLK_0, SDL_SCANCODE_0), '0'},
        {"9", keysym(SDLK_9, SDL_SCANCODE_9), '9'},
        {"1 on AZERTY (types &)", keysym(SDLK_AMPERSAND, SDL_SCANCODE_1), '1'},
        {"Backspace", keysym(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE), 0x08},
        {"Tab", keysym(SDLK_TAB, SDL_SCANCODE_TAB), 0x09},
        {"Return", keysym(SDLK_RETURN, SDL_SCANCODE_RETURN), 0x0D},
        {"left Shift", keysym(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT), 0x10},
        {"right Shift", keysym(SDLK_RSHIFT, SDL_SCANCODE_RSHIFT), 0x10},
        {"left Ctrl", keysym(SDLK_LCTRL, SDL_SCANCODE_LCTRL), 0x11},
        {"right Ctrl", keysym(SDLK_RCTRL, SDL_SCANCODE_RCTRL), 0x11},
        {"left Alt", keysym(SDLK_LALT, SDL_SCANCODE_LALT), 0x12},
        {"right Alt", keysym(SDLK_RALT, SDL_SCANCODE_RALT), 0x12},
        {"Escape", keysym(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), 0x1B},
        {"Space", keysym(SDLK_SPACE, SDL_SCANCODE_SPACE), 0x20},
        {"Page Up", keysym(SDLK_PAGEUP, SDL_SCANCODE_PAGEUP), 0x21},
        {"Page Down", keysym(SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN), 0x22},
        {"End", keysym(SDLK_END, SDL_SCANCODE_END), 0x23},
        {"Home", keysym(SDLK_HOME, SDL_SCANCODE_HOME), 0x24},
        {"Left", keysym(SDLK_LEFT, SDL_SCANCODE_LEFT), 0x25},
        {"Up", keysym(SDLK_UP, SDL_SCANCODE_UP), 0x26},
        {"Right", keysym(SDLK_RIGHT, SDL_SCANCODE_RIGHT), 0x27},
        {"Down", keysym(SDLK_DOWN, SDL_SCANCODE_DOWN), 0x28},
        {"Insert", keysym(SDLK_INSERT, SDL_SCANCODE_INSERT), 0x2D},
        {"Delete", keysym(SDLK_DELETE, SDL_SCANCODE_DELETE), 0x2E},
        {"F1", keysym(SDLK_F1, SDL_SCANCODE_F1), 0x70},
        {"F4", keysym(SDLK_F4, SDL_SCANCODE_F4), 0x73},
        {"F12", keysym(SDLK_F12, SDL_SCANCODE_F12), 0x7B},
        {"Pause", keysym(SDLK_PAUSE, SDL_SCANCODE_PAUSE), 0x13},
        {"Pause with Ctrl is Break", keysym(SDLK_PAUSE, SDL_SCANCODE_PAUSE, KMOD_LCTRL), 0x03},
        {"semicolon", keysym(SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON), 0xBA},
        {"equals", keysym(SDLK_EQUALS, SDL_SCANCODE_EQUALS), 0xBB},
        {"comma", keysym(SDLK_COMMA, SDL_SCANCODE_COMMA), 0xBC},
        {"minus", keysym(SDLK_MINUS, SDL_SCANCODE_MINUS), 0xBD},
        {"period", keysym(SDLK_PERIOD, SDL_SCANCODE_PERIOD), 0xBE},
        {"slash", keysym(SDLK_SLASH, SDL_SCANCODE_SLASH), 0xBF},
        {"grave", keysym(SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE), 0xC0},
        {"left bracket", keysym(SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET), 0xDB},
        {"backslash", keysym(SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH), 0xDC},
        {"right bracket", keysym(SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET), 0xDD},
        {"apostrophe", keysym(SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE), 0xDE},
        {"keypad 7 with Num Lock", keysym(SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NUM), 0x67},
        {"keypad 7 without Num Lock", keysym(SDLK_KP_7, SDL_SCANCODE_KP_7), 0x24},
        {"keypad 0 without Num Lock", keysym(SDLK_KP_0, SDL_SCANCODE_KP_0), 0x2D},
        {"keypad period with Num Lock", keysym(SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NUM),
         0x6E},
        {"keypad period without Num Lock", keysym(SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD), 0x2E},
        {"keypad plus", keysym(SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS), 0x6B},
        {"keypad divide", keysym(SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE), 0x6F},
        {"keypad Enter", keysym(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER), 0x0D},
        {"a key Windows 3.1 lacks", keysym(SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(virtualKeyOf(c.key), c.vk);
    }
}

TEST(SdlKeyMap, EitherSideOfAModifierCounts) {
    struct Case {
        uint16_t mod;
        uint8_t modifiers;
    };
    const Case cases[] = {
        {KMOD_NONE, 0},
        {KMOD_LSHIFT, ModShift},
        {KMOD_RSHIFT, ModShift},
        {KMOD_LCTRL | KMOD_RALT, ModCtrl | ModAlt},
        {KMOD_RCTRL | KMOD_LSHIFT | KMOD_LALT, ModCtrl | ModShift | ModAlt},
        {KMOD_NUM | KMOD_CAPS, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mod);
        EXPECT_EQ(modifiersOf(c.mod), c.modifiers);
    }
}

TEST(SdlKeyMap, ControlKeysAndCtrlLettersTypeControlCharacters) {
    struct Case {
        uint16_t vk;
        uint8_t modifiers;
        uint8_t ch;
    };
    const Case cases[] = {
        {VkBack, 0, 0x08},   {VkTab, ModShift, 0x09}, {VkReturn, ModAlt, 0x0D},
        {VkEscape, 0, 0x1B}, {VkTab, ModCtrl, 0},     {VkReturn, ModCtrl, 0x0A},
        {'A', ModCtrl, 1},   {'C', ModCtrl, 3},       {'Z', ModCtrl | ModShift, 26},
        {'C', 0, 0},         {'5', ModCtrl, 0},       {VkDelete, 0, 0},
        {VkF4, ModAlt, 0},   {VkShift, ModShift, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        EXPECT_EQ(controlCharOf(c.vk, c.modifiers), c.ch);
    }
}

} // namespace
} // namespace display::sdl
