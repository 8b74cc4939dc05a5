// xkb_keys.h: keys through the keyboard's own layout, from a keymap in XKB's text format as a
// Wayland compositor sends it, with xkbcommon linked.
#pragma once

#include <cstdint>
#include <string_view>

#include "xkb_key_reader.h"

namespace display::common {

// Keycodes are XKB's: the kernel's key number + 8.
class XkbKeys {
public:
    XkbKeys();

    // The context keymaps are made in; null only without memory.
    xkb_context* context() const { return m_reader.context(); }
    // Takes the keymap (null: false) and starts from no modifier held.
    bool setKeymap(xkb_keymap* keymap) { return m_reader.setKeymap(keymap); }
    // A keymap in the XKB text format, as a Wayland compositor sends it. False when it does
    // not compile; the keymap before stays.
    bool setKeymapText(std::string_view text);
    bool hasKeymap() const { return m_reader.hasKeymap(); }

    // The modifier and group state of the keyboard, as the desktop reports it.
    void setModifiers(uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group) {
        m_reader.setModifiers(depressed, latched, locked, group);
    }
    // Modifier bits (display.h) held now.
    uint8_t modifiersNow() const;
    // Lock bits (display.h) on now, LocksKnown among them once there is a keymap.
    uint8_t locksNow() const;
    // Whether holding this key repeats it, as the keymap says.
    bool repeats(uint32_t keycode) const;

    // A key press or release under the state set last.
    KeyMeaning press(uint32_t keycode);
    KeyMeaning release(uint32_t keycode);

private:
    XkbKeyReader m_reader;
};

} // namespace display::common
