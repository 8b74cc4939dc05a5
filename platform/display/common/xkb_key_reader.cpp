// xkb_key_reader.cpp: what a key means through an XKB keymap, whichever desktop sent the
// keymap and however the backend reached xkbcommon.
#include "xkb_key_reader.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include "cp1252.h"
#include "display/display.h"
#include "virtual_keys.h"

namespace display::common {

XkbKeyReader::XkbKeyReader(const XkbFunctions& xkb) : m_xkb(xkb) {}

XkbKeyReader::~XkbKeyReader() {
    m_xkb.xkb_compose_state_unref(m_compose);
    m_xkb.xkb_compose_table_unref(m_composeTable);
    m_xkb.xkb_state_unref(m_state);
    m_xkb.xkb_keymap_unref(m_keymap);
    m_xkb.xkb_context_unref(m_context);
}

bool XkbKeyReader::makeContext() {
    if (!m_context) m_context = m_xkb.xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES);
    return m_context != nullptr;
}

bool XkbKeyReader::setKeymap(xkb_keymap* keymap) {
    if (!keymap) return false;
    xkb_state* state = m_xkb.xkb_state_new(keymap);
    if (!state) {
        m_xkb.xkb_keymap_unref(keymap);
        return false;
    }
    m_xkb.xkb_state_unref(m_state);
    m_xkb.xkb_keymap_unref(m_keymap);
    m_keymap = keymap;
    m_state = state;
    return true;
}

void XkbKeyReader::setModifiers(uint32_t depressed, uint32_t latched, uint32_t locked,
                                uint32_t group) {
    if (m_state) m_xkb.xkb_state_update_mask(m_state, depressed, latched, locked, 0, 0, group);
}

uint16_t XkbKeyReader::virtualKeyOfSym(uint32_t keysym) const {
    return virtualKeyOfKeysym(keysym);
}

uint16_t XkbKeyReader::virtualKeyOf(uint32_t keycode) const {
    // Letters and named keys by what the layout puts on the key; the rest by position.
    const uint32_t keysym = m_xkb.xkb_state_key_get_one_sym(m_state, keycode);
    if (const uint16_t vk = virtualKeyOfSym(keysym)) return vk;
    // The key's keysym without modifiers: Shift+Tab is ISO_Left_Tab, but still Tab.
    const xkb_keysym_t* plain = nullptr;
    if (m_xkb.xkb_keymap_key_get_syms_by_level(m_keymap, keycode, 0, 0, &plain) > 0) {
        const uint32_t base = plain[0];
        if (base < XKB_KEY_a || base > XKB_KEY_z)
            if (const uint16_t vk = virtualKeyOfSym(base)) return vk;
    }
    return keycode >= 8 ? virtualKeyOfPosition(keycode - 8u) : 0;
}

bool XkbKeyReader::composes(uint32_t keysym, std::string& characters) {
    if (!m_compose && isDeadKey(keysym) && !m_composeTried) {
        m_composeTried = true;
        m_composeTable = m_xkb.xkb_compose_table_new_from_locale(m_context, localeOfCharacters(),
                                                                 XKB_COMPOSE_COMPILE_NO_FLAGS);
        if (m_composeTable)
            m_compose = m_xkb.xkb_compose_state_new(m_composeTable, XKB_COMPOSE_STATE_NO_FLAGS);
    }
    if (!m_compose || m_xkb.xkb_compose_state_feed(m_compose, keysym) == XKB_COMPOSE_FEED_IGNORED)
        return false;
    switch (m_xkb.xkb_compose_state_get_status(m_compose)) {
    case XKB_COMPOSE_NOTHING: return false;
    case XKB_COMPOSE_COMPOSING: return true;
    case XKB_COMPOSE_CANCELLED: m_xkb.xkb_compose_state_reset(m_compose); return true;
    case XKB_COMPOSE_COMPOSED: {
        char utf8[64];
        m_xkb.xkb_compose_state_get_utf8(m_compose, utf8, sizeof utf8);
        characters = cp1252FromUtf8(utf8);
        m_xkb.xkb_compose_state_reset(m_compose);
        return true;
    }
    }
    return false;
}

KeyMeaning XkbKeyReader::keyOf(uint32_t keycode, bool pressed, uint8_t modifiersBefore) const {
    KeyMeaning meaning;
    if (!m_state) return meaning;
    meaning.vk = virtualKeyOf(keycode);
    meaning.modifiers = modifiersAfter(meaning.vk, pressed, modifiersBefore);
    return meaning;
}

KeyMeaning XkbKeyReader::press(uint32_t keycode, uint8_t modifiersBefore) {
    KeyMeaning meaning = keyOf(keycode, true, modifiersBefore);
    if (!m_state) return meaning;
    const uint32_t keysym = m_xkb.xkb_state_key_get_one_sym(m_state, keycode);
    if (meaning.modifiers & ModCtrl) {
        // With Ctrl a Windows keyboard types only the control characters of letters.
        if (const uint8_t ch = controlCharOf(meaning.vk, meaning.modifiers))
            meaning.characters += static_cast<char>(ch);
        return meaning;
    }
    if (composes(keysym, meaning.characters)) return meaning;
    appendTyped(m_xkb.xkb_state_key_get_utf32(m_state, keycode), meaning.characters);
    // Shift+Tab is a keysym of its own that types nothing; on Windows it is still a Tab.
    if (meaning.characters.empty())
        if (const uint8_t ch = controlCharOf(meaning.vk, meaning.modifiers))
            meaning.characters += static_cast<char>(ch);
    return meaning;
}

KeyMeaning XkbKeyReader::release(uint32_t keycode, uint8_t modifiersBefore) {
    return keyOf(keycode, false, modifiersBefore);
}

} // namespace display::common
