// x11_keyboard.h: keys through the keyboard's own layout, with dead keys and compose
// sequences, from the X server's keymap.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <string>

#include "xkb_key_reader.h"

namespace display::x11 {

struct XkbLibrary;

class Keyboard {
public:
    Keyboard() = default;
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // Asks whether the server has XKB, with the other questions of the first round.
    static void prefetch(xcb_connection_t* connection);
    // Takes that answer: false with a reason when the server has no XKB. The keymap itself
    // is read when the first key needs it (see ensureKeymap), after the first frame.
    bool init(xcb_connection_t* connection, std::string& error);

    // The first event number of the XKB extension: events of that number are for handle().
    uint8_t firstEvent() const { return m_firstEvent; }
    // A new keyboard or keymap: read it again.
    void handle(const xcb_generic_event_t* event);

    // A key press or release with the keycode and the modifier and group state of its event.
    common::KeyMeaning press(xcb_keycode_t keycode, uint16_t state);
    common::KeyMeaning release(xcb_keycode_t keycode, uint16_t state);

private:
    // The first key loads the keyboard libraries, reads the server's keymap and asks to
    // hear when it changes. False when there is no keymap to read keys with.
    bool ensureKeymap();
    bool loadKeymap();
    void applyState(uint16_t state);

    xcb_connection_t* m_connection = nullptr;
    const XkbLibrary* m_xkb = nullptr;
    bool m_keymapTried = false;
    int32_t m_device = -1;
    uint8_t m_firstEvent = 0;
    // Made once the libraries are loaded, through their functions.
    std::optional<common::XkbKeyReader> m_keys;
};

// The Modifier bits (display.h) of an event's core state, and its Lock bits: Caps Lock is
// the Lock modifier and Num Lock Mod2 (where every keymap puts it, xkbcommon's
// XKB_MOD_NAME_NUM). The state is the one before the event.
uint8_t modifiersOfState(uint16_t state);
uint8_t locksOfState(uint16_t state);

} // namespace display::x11
