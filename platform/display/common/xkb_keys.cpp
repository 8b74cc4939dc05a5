// xkb_keys.cpp: what a key means through an XKB keymap, whichever desktop sent the keymap.
#include "xkb_keys.h"

#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon-keysyms.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>

#include "cp1252.h"
#include "display/display.h"
#include "virtual_keys.h"

namespace display::common {

namespace {

struct KeysymRow {
    uint32_t keysym;
    uint16_t vk;
};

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

// An event's state is the one before it; the window system wants the one after a modifier
// key went down or up, as it keeps the key state from the modifiers of each key.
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

// The same for the locks: a lock key's press turns its lock over, as the compositor reports
// the new lock only after the key.
uint8_t locksAfter(uint16_t vk, bool pressed, uint8_t before) {
    if (!pressed || !(before & LocksKnown)) return before;
    if (vk == VkCapital) return static_cast<uint8_t>(before ^ LockCaps);
    if (vk == VkNumLock) return static_cast<uint8_t>(before ^ LockNum);
    return before;
}

// A code point as the character a Windows key types: printable code page 1252, or one of the
// four control characters that keys type.
void appendTyped(char32_t codePoint, std::string& characters) {
    if (codePoint < 0x20 && codePoint != 0x08 && codePoint != 0x09 && codePoint != 0x0D &&
        codePoint != 0x1B)
        return;
    if (codePoint == 0x7F) return;
    if (const auto byte = cp1252FromCodePoint(codePoint)) characters += static_cast<char>(*byte);
}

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

bool XkbKeys::composes(uint32_t keysym, std::string& characters) {
    if (!m_compose && isDeadKey(keysym) && !m_composeTried) {
        m_composeTried = true;
        m_composeTable = xkb_compose_table_new_from_locale(m_context, localeOfCharacters(),
                                                           XKB_COMPOSE_COMPILE_NO_FLAGS);
        if (m_composeTable)
            m_compose = xkb_compose_state_new(m_composeTable, XKB_COMPOSE_STATE_NO_FLAGS);
    }
    if (!m_compose || xkb_compose_state_feed(m_compose, keysym) == XKB_COMPOSE_FEED_IGNORED)
        return false;
    switch (xkb_compose_state_get_status(m_compose)) {
    case XKB_COMPOSE_NOTHING: return false;
    case XKB_COMPOSE_COMPOSING: return true;
    case XKB_COMPOSE_CANCELLED: xkb_compose_state_reset(m_compose); return true;
    case XKB_COMPOSE_COMPOSED: {
        char utf8[64];
        xkb_compose_state_get_utf8(m_compose, utf8, sizeof utf8);
        characters = cp1252FromUtf8(utf8);
        xkb_compose_state_reset(m_compose);
        return true;
    }
    }
    return false;
}

XkbKeys::XkbKeys() : m_context(xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES)) {}

XkbKeys::~XkbKeys() {
    xkb_compose_state_unref(m_compose);
    xkb_compose_table_unref(m_composeTable);
    xkb_state_unref(m_state);
    xkb_keymap_unref(m_keymap);
    xkb_context_unref(m_context);
}

bool XkbKeys::setKeymap(xkb_keymap* keymap) {
    if (!keymap) return false;
    xkb_state* state = xkb_state_new(keymap);
    if (!state) {
        xkb_keymap_unref(keymap);
        return false;
    }
    xkb_state_unref(m_state);
    xkb_keymap_unref(m_keymap);
    m_keymap = keymap;
    m_state = state;
    return true;
}

bool XkbKeys::setKeymapText(std::string_view text) {
    if (!m_context) return false;
    // The text may end in NUL bytes that are not part of it.
    const std::string keymapText(text.substr(0, text.find('\0')));
    return setKeymap(xkb_keymap_new_from_string(
        m_context, keymapText.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS));
}

void XkbKeys::setModifiers(uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group) {
    if (m_state) xkb_state_update_mask(m_state, depressed, latched, locked, 0, 0, group);
}

bool XkbKeys::repeats(uint32_t keycode) const {
    return m_keymap && xkb_keymap_key_repeats(m_keymap, keycode);
}

uint8_t XkbKeys::modifiersNow() const {
    uint8_t modifiers = 0;
    if (!m_state) return modifiers;
    const auto held = [this](const char* name) {
        return xkb_state_mod_name_is_active(m_state, name, XKB_STATE_MODS_EFFECTIVE) > 0;
    };
    if (held(XKB_MOD_NAME_SHIFT)) modifiers |= ModShift;
    if (held(XKB_MOD_NAME_CTRL)) modifiers |= ModCtrl;
    if (held(XKB_MOD_NAME_ALT)) modifiers |= ModAlt;
    return modifiers;
}

uint8_t XkbKeys::locksNow() const {
    if (!m_state) return 0;
    // Locked, not effective: a lock is on from its press to its next press, not while held.
    const auto on = [this](const char* name) {
        return xkb_state_mod_name_is_active(m_state, name, XKB_STATE_MODS_LOCKED) > 0;
    };
    uint8_t locks = LocksKnown;
    if (on(XKB_MOD_NAME_CAPS)) locks |= LockCaps;
    if (on(XKB_MOD_NAME_NUM)) locks |= LockNum;
    return locks;
}

uint16_t XkbKeys::virtualKeyOf(uint32_t keycode) const {
    // Letters and named keys by what the layout puts on the key; the rest by position.
    const uint32_t keysym = xkb_state_key_get_one_sym(m_state, keycode);
    if (const uint16_t vk = virtualKeyOfKeysym(keysym)) return vk;
    // The key's keysym without modifiers: Shift+Tab is ISO_Left_Tab, but still Tab.
    const xkb_keysym_t* plain = nullptr;
    if (xkb_keymap_key_get_syms_by_level(m_keymap, keycode, 0, 0, &plain) > 0) {
        const uint32_t base = plain[0];
        if (base < XKB_KEY_a || base > XKB_KEY_z)
            if (const uint16_t vk = virtualKeyOfKeysym(base)) return vk;
    }
    return keycode >= 8 ? virtualKeyOfPosition(keycode - 8u) : 0;
}

KeyMeaning XkbKeys::press(uint32_t keycode) {
    KeyMeaning meaning;
    if (!m_state) return meaning;
    meaning.vk = virtualKeyOf(keycode);
    meaning.modifiers = modifiersAfter(meaning.vk, true, modifiersNow());
    meaning.locks = locksAfter(meaning.vk, true, locksNow());
    const uint32_t keysym = xkb_state_key_get_one_sym(m_state, keycode);
    if (meaning.modifiers & ModCtrl) {
        // With Ctrl a Windows keyboard types only the control characters of letters.
        if (const uint8_t ch = controlCharOf(meaning.vk, meaning.modifiers))
            meaning.characters += static_cast<char>(ch);
        return meaning;
    }
    if (composes(keysym, meaning.characters)) return meaning;
    appendTyped(xkb_state_key_get_utf32(m_state, keycode), meaning.characters);
    // Shift+Tab is a keysym of its own that types nothing; on Windows it is still a Tab.
    if (meaning.characters.empty())
        if (const uint8_t ch = controlCharOf(meaning.vk, meaning.modifiers))
            meaning.characters += static_cast<char>(ch);
    return meaning;
}

KeyMeaning XkbKeys::release(uint32_t keycode) {
    KeyMeaning meaning;
    if (!m_state) return meaning;
    meaning.vk = virtualKeyOf(keycode);
    meaning.modifiers = modifiersAfter(meaning.vk, false, modifiersNow());
    meaning.locks = locksAfter(meaning.vk, false, locksNow());
    return meaning;
}

void queueKeyEvents(const KeyMeaning& meaning, bool pressed, InputEvent event,
                    std::deque<InputEvent>& queue) {
    event.vk = meaning.vk;
    event.modifiers = meaning.modifiers;
    event.locks = meaning.locks;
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
