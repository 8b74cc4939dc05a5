// x11_keyboard.cpp: the XKB keymap of the server, read through xkbcommon.
#include "x11_keyboard.h"

#include <xcb/xcbext.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <cstdio>

#include "display/display.h"
#include "virtual_keys.h"
#include "x11_xkb_library.h"

namespace display::x11 {

using namespace common;

namespace {

// The extension as the first round asks for it. libxcb-xkb has its own, but it comes only
// with the keyboard libraries.
xcb_extension_t g_xkbExtension = {"XKEYBOARD", 0};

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
    if (m_keymapTried) return m_keys && m_keys->hasKeymap();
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
    m_keys.emplace(*m_xkb);
    if (m_device < 0 || !m_keys->makeContext() || !loadKeymap()) {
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
    return m_keys->setKeymap(m_xkb->xkb_x11_keymap_new_from_device(
        m_keys->context(), m_connection, m_device, XKB_KEYMAP_COMPILE_NO_FLAGS));
}

void Keyboard::handle(const xcb_generic_event_t* event) {
    // Every XKB event has its own kind in the second byte and the device in the ninth.
    const auto* any = reinterpret_cast<const xcb_xkb_new_keyboard_notify_event_t*>(event);
    if (!m_keys || !m_keys->hasKeymap() || any->deviceID != m_device) return;
    if (any->xkbType == XCB_XKB_NEW_KEYBOARD_NOTIFY || any->xkbType == XCB_XKB_MAP_NOTIFY)
        loadKeymap();
}

void Keyboard::applyState(uint16_t state) {
    // The event's own state is exact for that event, however many events are still unread;
    // the group of the layout rides in bits 13 and 14.
    const uint32_t modifiers = state & 0xFF;
    const uint32_t group = (state >> 13) & 3;
    m_keys->setModifiers(modifiers, 0, 0, group);
}

KeyMeaning Keyboard::press(xcb_keycode_t keycode, uint16_t state) {
    if (!ensureKeymap()) return {};
    applyState(state);
    KeyMeaning meaning = m_keys->press(keycode, modifiersOfState(state));
    meaning.locks = locksAfter(meaning.vk, true, state);
    return meaning;
}

KeyMeaning Keyboard::release(xcb_keycode_t keycode, uint16_t state) {
    if (!ensureKeymap()) return {};
    applyState(state);
    KeyMeaning meaning = m_keys->release(keycode, modifiersOfState(state));
    meaning.locks = locksAfter(meaning.vk, false, state);
    return meaning;
}

} // namespace display::x11
