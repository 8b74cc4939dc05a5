// xkb_key_reader.h: keys through the keyboard's own layout, with dead keys and compose
// sequences, from an XKB keymap however the desktop hands it over. It calls xkbcommon only
// through the table it is given, so it links no keyboard library itself.
#pragma once

#include <cstdint>
#include <string>

#include "xkb_functions.h"
#include "xkb_key_meaning.h"

namespace display::common {

// Keycodes are XKB's: the kernel's key number + 8.
class XkbKeyReader {
public:
    explicit XkbKeyReader(const XkbFunctions& xkb);
    ~XkbKeyReader();
    XkbKeyReader(const XkbKeyReader&) = delete;
    XkbKeyReader& operator=(const XkbKeyReader&) = delete;

    // Makes the context keymaps are made in; false only without memory.
    bool makeContext();
    xkb_context* context() const { return m_context; }
    // Takes the keymap (null: false) and starts from no modifier held; the keymap before
    // stays when no state can be made for the new one.
    bool setKeymap(xkb_keymap* keymap);
    bool hasKeymap() const { return m_state != nullptr; }
    xkb_keymap* keymap() const { return m_keymap; }
    xkb_state* state() const { return m_state; }

    // The modifier and group state of the keyboard, as the desktop reports it.
    void setModifiers(uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group);

    // A key press or release under the state set last; modifiersBefore are the Modifier
    // bits (display.h) held before it. Locks are left to the backend.
    KeyMeaning press(uint32_t keycode, uint8_t modifiersBefore);
    KeyMeaning release(uint32_t keycode, uint8_t modifiersBefore);

private:
    // The virtual key and the modifiers after it, which a press and a release both have.
    KeyMeaning keyOf(uint32_t keycode, bool pressed, uint8_t modifiersBefore) const;
    uint16_t virtualKeyOfSym(uint32_t keysym) const;
    uint16_t virtualKeyOf(uint32_t keycode) const;
    // Feeds the keysym to the compose machinery, once there is one. True when the key is
    // part of a sequence: characters then holds what the sequence typed, if it ended.
    bool composes(uint32_t keysym, std::string& characters);

    const XkbFunctions& m_xkb;
    xkb_context* m_context = nullptr;
    xkb_keymap* m_keymap = nullptr;
    xkb_state* m_state = nullptr;
    // Made at the first dead key: reading the locale's compose file costs milliseconds and
    // a megabyte that most sessions never need.
    xkb_compose_table* m_composeTable = nullptr;
    xkb_compose_state* m_compose = nullptr;
    bool m_composeTried = false;
};

} // namespace display::common
