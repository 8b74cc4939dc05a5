// x11_keyboard.cpp: the XKB keymap of the server, read through xkbcommon-x11.
#include "x11_keyboard.h"

// The XKB protocol header names a field "explicit", a word of C++.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>

namespace display::x11 {

bool Keyboard::init(xcb_connection_t* connection, std::string& error) {
    m_connection = connection;
    if (!xkb_x11_setup_xkb_extension(
            connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &m_firstEvent, nullptr)) {
        error = "the X server has no XKB keyboard extension";
        return false;
    }
    m_device = xkb_x11_get_core_keyboard_device_id(connection);
    if (m_device < 0 || !m_keys.context() || !loadKeymap()) {
        error = "the X server's keymap cannot be read";
        return false;
    }
    // A new keyboard or a new layout comes as one of these.
    const uint16_t events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
    const uint16_t maps = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS |
                          XCB_XKB_MAP_PART_MODIFIER_MAP | XCB_XKB_MAP_PART_VIRTUAL_MODS;
    xcb_xkb_select_events(connection, static_cast<xcb_xkb_device_spec_t>(m_device), events, 0,
                          events, maps, maps, nullptr);
    // A held key repeats as presses alone, without a release between them.
    xcb_xkb_per_client_flags(connection, static_cast<xcb_xkb_device_spec_t>(m_device),
                             XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT,
                             XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT, 0, 0, 0);
    return true;
}

bool Keyboard::loadKeymap() {
    return m_keys.setKeymap(xkb_x11_keymap_new_from_device(m_keys.context(), m_connection, m_device,
                                                           XKB_KEYMAP_COMPILE_NO_FLAGS));
}

void Keyboard::handle(const xcb_generic_event_t* event) {
    // Every XKB event has its own kind in the second byte and the device in the ninth.
    const auto* any = reinterpret_cast<const xcb_xkb_new_keyboard_notify_event_t*>(event);
    if (any->deviceID != m_device) return;
    if (any->xkbType == XCB_XKB_NEW_KEYBOARD_NOTIFY || any->xkbType == XCB_XKB_MAP_NOTIFY)
        loadKeymap();
}

void Keyboard::applyState(uint16_t state) {
    // The event's own state is exact for that event, however many events are still unread;
    // the group of the layout rides in bits 13 and 14.
    m_keys.setModifiers(state & 0xFF, 0, 0, (state >> 13) & 3);
}

KeyMeaning Keyboard::press(xcb_keycode_t keycode, uint16_t state) {
    applyState(state);
    return m_keys.press(keycode);
}

KeyMeaning Keyboard::release(xcb_keycode_t keycode, uint16_t state) {
    applyState(state);
    return m_keys.release(keycode);
}

} // namespace display::x11
