// x11_keyboard.cpp: the XKB keymap of the server, read through xkbcommon.
#include "x11_keyboard.h"

#include <xcb/xcbext.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <cstdio>
#include <cstdlib>

#include "cp1252.h"
#include "display/display.h"
#include "virtual_keys.h"
#include "x11_xkb_library.h"

namespace display::x11 {

using namespace common;

namespace {

// The extension as the first round asks for it. libxcb-xkb has its own, but it comes only
// with the keyboard libraries.
xcb_extension_t g_xkbExtension = {"XKEYBOARD", 0};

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

// A code point as the character a Windows key types: printable code page 1252, or one of the
// four control characters that keys type.
void appendTyped(char32_t codePoint, std::string& characters) {
    if (codePoint < 0x20 && codePoint != 0x08 && codePoint != 0x09 && codePoint != 0x0D &&
        codePoint != 0x1B)
        return;
    if (codePoint == 0x7F) return;
    if (const auto byte = cp1252FromCodePoint(codePoint)) characters += static_cast<char>(*byte);
}

// The locks after a key: a lock's press turns it over, as its state is the one before.
uint8_t locksAfter(uint16_t vk, bool pressed, uint16_t state) {
    uint8_t locks = locksOfState(state);
    if (pressed && vk == VkCapital) locks ^= LockCaps;
    if (pressed && vk == VkNumLock) locks ^= LockNum;
    return locks;
}

} // namespace

uint8_t modifiersOfState(uint16_t state) {
    uint8_t modifiers = 0;
    if (state & XCB_MOD_MASK_SHIFT) modifiers |= ModShift;
    if (state & XCB_MOD_MASK_CONTROL) modifiers |= ModCtrl;
    if (state & XCB_MOD_MASK_1) modifiers |= ModAlt;
    return modifiers;
}

uint8_t locksOfState(uint16_t state) {
    uint8_t locks = LocksKnown;
    if (state & XCB_MOD_MASK_LOCK) locks |= LockCaps;
    if (state & XCB_MOD_MASK_2) locks |= LockNum;
    return locks;
}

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

Keyboard::~Keyboard() {
    if (!m_xkb) return;
    m_xkb->xkb_compose_state_unref(m_compose);
    m_xkb->xkb_compose_table_unref(m_composeTable);
    m_xkb->xkb_state_unref(m_state);
    m_xkb->xkb_keymap_unref(m_keymap);
    m_xkb->xkb_context_unref(m_context);
}

void Keyboard::prefetch(xcb_connection_t* connection) {
    xcb_prefetch_extension_data(connection, &g_xkbExtension);
}

bool Keyboard::init(xcb_connection_t* connection, std::string& error) {
    m_connection = connection;
    const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(connection, &g_xkbExtension);
    if (!xkb || !xkb->present) {
        error = "the X server has no XKB keyboard extension";
        return false;
    }
    m_firstEvent = xkb->first_event;
    return true;
}

bool Keyboard::ensureKeymap() {
    if (m_state || m_keymapTried) return m_state != nullptr;
    m_keymapTried = true;
    std::string error;
    m_xkb = loadXkbLibrary(error);
    if (!m_xkb) {
        // Keys are all a keyboard user has: say why they do nothing, once.
        std::fprintf(stderr, "quorvalent: keys cannot be read: %s\n", error.c_str());
        return false;
    }
    if (!m_xkb->xkb_x11_setup_xkb_extension(
            m_connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr)) {
        std::fputs("quorvalent: keys cannot be read: the X server's XKB does not answer\n", stderr);
        return false;
    }
    m_device = m_xkb->xkb_x11_get_core_keyboard_device_id(m_connection);
    m_context = m_xkb->xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES);
    if (m_device < 0 || !m_context || !loadKeymap()) {
        std::fputs("quorvalent: keys cannot be read: the X server's keymap cannot be read\n",
                   stderr);
        return false;
    }
    // A new keyboard or a new layout comes as one of these.
    const uint16_t events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
    const uint16_t maps = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS |
                          XCB_XKB_MAP_PART_MODIFIER_MAP | XCB_XKB_MAP_PART_VIRTUAL_MODS;
    m_xkb->xcb_xkb_select_events(m_connection, static_cast<xcb_xkb_device_spec_t>(m_device), events,
                                 0, events, maps, maps, nullptr);
    // A held key repeats as presses alone, without a release between them. Its answer
    // says nothing the backend needs.
    xcb_discard_reply(
        m_connection,
        m_xkb
            ->xcb_xkb_per_client_flags(m_connection, static_cast<xcb_xkb_device_spec_t>(m_device),
                                       XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT,
                                       XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT, 0, 0, 0)
            .sequence);
    xcb_flush(m_connection);
    return true;
}

bool Keyboard::loadKeymap() {
    xkb_keymap* keymap = m_xkb->xkb_x11_keymap_new_from_device(m_context, m_connection, m_device,
                                                               XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap) return false;
    xkb_state* state = m_xkb->xkb_state_new(keymap);
    if (!state) {
        m_xkb->xkb_keymap_unref(keymap);
        return false;
    }
    m_xkb->xkb_state_unref(m_state);
    m_xkb->xkb_keymap_unref(m_keymap);
    m_keymap = keymap;
    m_state = state;
    return true;
}

void Keyboard::handle(const xcb_generic_event_t* event) {
    // Every XKB event has its own kind in the second byte and the device in the ninth.
    const auto* any = reinterpret_cast<const xcb_xkb_new_keyboard_notify_event_t*>(event);
    if (!m_state || any->deviceID != m_device) return;
    if (any->xkbType == XCB_XKB_NEW_KEYBOARD_NOTIFY || any->xkbType == XCB_XKB_MAP_NOTIFY)
        loadKeymap();
}

void Keyboard::applyState(uint16_t state) {
    // The event's own state is exact for that event, however many events are still unread;
    // the group of the layout rides in bits 13 and 14.
    const uint32_t modifiers = state & 0xFF;
    const uint32_t group = (state >> 13) & 3;
    m_xkb->xkb_state_update_mask(m_state, modifiers, 0, 0, 0, 0, group);
}

uint16_t Keyboard::virtualKeyOf(xcb_keycode_t keycode) const {
    // Letters and named keys by what the layout puts on the key; the rest by position.
    const uint32_t keysym = m_xkb->xkb_state_key_get_one_sym(m_state, keycode);
    if (const uint16_t vk = virtualKeyOfKeysym(keysym)) return vk;
    // The key's keysym without modifiers: Shift+Tab is ISO_Left_Tab, but still Tab.
    const xkb_keysym_t* plain = nullptr;
    if (m_xkb->xkb_keymap_key_get_syms_by_level(m_keymap, keycode, 0, 0, &plain) > 0) {
        const uint32_t base = plain[0];
        if (base < XKB_KEY_a || base > XKB_KEY_z)
            if (const uint16_t vk = virtualKeyOfKeysym(base)) return vk;
    }
    return keycode >= 8 ? virtualKeyOfPosition(keycode - 8u) : 0;
}

bool Keyboard::composes(uint32_t keysym, std::string& characters) {
    if (!m_compose && isDeadKey(keysym) && !m_composeTried) {
        m_composeTried = true;
        m_composeTable = m_xkb->xkb_compose_table_new_from_locale(m_context, localeOfCharacters(),
                                                                  XKB_COMPOSE_COMPILE_NO_FLAGS);
        if (m_composeTable)
            m_compose = m_xkb->xkb_compose_state_new(m_composeTable, XKB_COMPOSE_STATE_NO_FLAGS);
    }
    if (!m_compose || m_xkb->xkb_compose_state_feed(m_compose, keysym) == XKB_COMPOSE_FEED_IGNORED)
        return false;
    switch (m_xkb->xkb_compose_state_get_status(m_compose)) {
    case XKB_COMPOSE_NOTHING: return false;
    case XKB_COMPOSE_COMPOSING: return true;
    case XKB_COMPOSE_CANCELLED: m_xkb->xkb_compose_state_reset(m_compose); return true;
    case XKB_COMPOSE_COMPOSED: {
        char utf8[64];
        m_xkb->xkb_compose_state_get_utf8(m_compose, utf8, sizeof utf8);
        characters = cp1252FromUtf8(utf8);
        m_xkb->xkb_compose_state_reset(m_compose);
        return true;
    }
    }
    return false;
}

KeyMeaning Keyboard::press(xcb_keycode_t keycode, uint16_t state) {
    KeyMeaning meaning;
    if (!ensureKeymap()) return meaning;
    applyState(state);
    meaning.vk = virtualKeyOf(keycode);
    meaning.modifiers = modifiersAfter(meaning.vk, true, modifiersOfState(state));
    meaning.locks = locksAfter(meaning.vk, true, state);
    const uint32_t keysym = m_xkb->xkb_state_key_get_one_sym(m_state, keycode);
    if (meaning.modifiers & ModCtrl) {
        // With Ctrl a Windows keyboard types only the control characters of letters.
        if (const uint8_t ch = controlCharOf(meaning.vk, meaning.modifiers))
            meaning.characters += static_cast<char>(ch);
        return meaning;
    }
    if (composes(keysym, meaning.characters)) return meaning;
    appendTyped(m_xkb->xkb_state_key_get_utf32(m_state, keycode), meaning.characters);
    // Shift+Tab is a keysym of its own that types nothing; on Windows it is still a Tab.
    if (meaning.characters.empty())
        if (const uint8_t ch = controlCharOf(meaning.vk, meaning.modifiers))
            meaning.characters += static_cast<char>(ch);
    return meaning;
}

KeyMeaning Keyboard::release(xcb_keycode_t keycode, uint16_t state) {
    KeyMeaning meaning;
    if (!ensureKeymap()) return meaning;
    applyState(state);
    meaning.vk = virtualKeyOf(keycode);
    meaning.modifiers = modifiersAfter(meaning.vk, false, modifiersOfState(state));
    meaning.locks = locksAfter(meaning.vk, false, state);
    return meaning;
}

} // namespace display::x11
