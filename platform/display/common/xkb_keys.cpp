// xkb_keys.cpp: the Wayland compositor's keymap, read with the xkbcommon the backend links.
#include "xkb_keys.h"

#include <string>

#include "display/display.h"
#include "virtual_keys.h"

namespace display::common {

namespace {

// The shared key reading calls the library through this table; here it is the linked one.
const XkbFunctions kLinkedXkb = {
#define QV_XKB_LINKED(name) .name = &::name,
    QV_XKB_COMMON_FUNCTIONS(QV_XKB_LINKED)
#undef QV_XKB_LINKED
};

// The locks after a key: a lock key's press turns its lock over, as the compositor reports
// the new lock only after the key.
uint8_t locksAfter(uint16_t vk, bool pressed, uint8_t before) {
    if (!pressed || !(before & LocksKnown)) return before;
    if (vk == VkCapital) return static_cast<uint8_t>(before ^ LockCaps);
    if (vk == VkNumLock) return static_cast<uint8_t>(before ^ LockNum);
    return before;
}

} // namespace

XkbKeys::XkbKeys() : m_reader(kLinkedXkb) {
    m_reader.makeContext();
}

bool XkbKeys::setKeymapText(std::string_view text) {
    if (!context()) return false;
    // The text may end in NUL bytes that are not part of it.
    const std::string keymapText(text.substr(0, text.find('\0')));
    return setKeymap(xkb_keymap_new_from_string(
        context(), keymapText.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS));
}

bool XkbKeys::repeats(uint32_t keycode) const {
    return m_reader.keymap() && xkb_keymap_key_repeats(m_reader.keymap(), keycode);
}

uint8_t XkbKeys::modifiersNow() const {
    uint8_t modifiers = 0;
    xkb_state* state = m_reader.state();
    if (!state) return modifiers;
    const auto held = [state](const char* name) {
        return xkb_state_mod_name_is_active(state, name, XKB_STATE_MODS_EFFECTIVE) > 0;
    };
    if (held(XKB_MOD_NAME_SHIFT)) modifiers |= ModShift;
    if (held(XKB_MOD_NAME_CTRL)) modifiers |= ModCtrl;
    if (held(XKB_MOD_NAME_ALT)) modifiers |= ModAlt;
    return modifiers;
}

uint8_t XkbKeys::locksNow() const {
    xkb_state* state = m_reader.state();
    if (!state) return 0;
    // Locked, not effective: a lock is on from its press to its next press, not while held.
    const auto on = [state](const char* name) {
        return xkb_state_mod_name_is_active(state, name, XKB_STATE_MODS_LOCKED) > 0;
    };
    uint8_t locks = LocksKnown;
    if (on(XKB_MOD_NAME_CAPS)) locks |= LockCaps;
    if (on(XKB_MOD_NAME_NUM)) locks |= LockNum;
    return locks;
}

KeyMeaning XkbKeys::press(uint32_t keycode) {
    KeyMeaning meaning = m_reader.press(keycode, modifiersNow());
    meaning.locks = locksAfter(meaning.vk, true, locksNow());
    return meaning;
}

KeyMeaning XkbKeys::release(uint32_t keycode) {
    KeyMeaning meaning = m_reader.release(keycode, modifiersNow());
    meaning.locks = locksAfter(meaning.vk, false, locksNow());
    return meaning;
}

} // namespace display::common
