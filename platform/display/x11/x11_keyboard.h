// x11_keyboard.h: the X server's XKB keymap, kept current, and what its keys mean.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <string>

#include "xkb_keys.h"

namespace display::x11 {

using common::KeyMeaning;

class Keyboard {
public:
    // Reads the server's keymap and asks to hear when it changes. False with a reason when
    // the server has no XKB.
    bool init(xcb_connection_t* connection, std::string& error);

    // The first event number of the XKB extension: events of that number are for handle().
    uint8_t firstEvent() const { return m_firstEvent; }
    // A new keyboard or keymap: read it again.
    void handle(const xcb_generic_event_t* event);

    // A key press or release with the keycode and the modifier and group state of its event.
    KeyMeaning press(xcb_keycode_t keycode, uint16_t state);
    KeyMeaning release(xcb_keycode_t keycode, uint16_t state);

private:
    bool loadKeymap();
    void applyState(uint16_t state);

    xcb_connection_t* m_connection = nullptr;
    int32_t m_device = -1;
    uint8_t m_firstEvent = 0;
    common::XkbKeys m_keys;
};

} // namespace display::x11
