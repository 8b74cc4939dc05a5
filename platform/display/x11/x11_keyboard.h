// x11_keyboard.h: keys through the keyboard's own layout, with dead keys and compose
// sequences.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <string>
#include <string_view>

struct xkb_context;
struct xkb_keymap;
struct xkb_state;
struct xkb_compose_table;
struct xkb_compose_state;

namespace display::x11 {

struct XkbLibrary;

// What one key press or release means to the window system.
struct KeyMeaning {
    uint16_t vk = 0;        // 0: a key Windows 3.1 has no code for
    uint8_t modifiers = 0;  // Modifier bits (display.h)
    uint8_t locks = 0;      // Lock bits (display.h) after the key
    std::string characters; // code page 1252; the first is the key's own, more follow
};

class Keyboard {
public:
    Keyboard() = default;
    ~Keyboard();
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
    KeyMeaning press(xcb_keycode_t keycode, uint16_t state);
    KeyMeaning release(xcb_keycode_t keycode, uint16_t state);

private:
    // The first key loads the keyboard libraries, reads the server's keymap and asks to
    // hear when it changes. False when there is no keymap to read keys with.
    bool ensureKeymap();
    bool loadKeymap();
    void applyState(uint16_t state);
    uint16_t virtualKeyOf(xcb_keycode_t keycode) const;
    // Feeds the keysym to the compose machinery, once there is one. True when the key is
    // part of a sequence: characters then holds what the sequence typed, if it ended.
    bool composes(uint32_t keysym, std::string& characters);

    xcb_connection_t* m_connection = nullptr;
    const XkbLibrary* m_xkb = nullptr;
    bool m_keymapTried = false;
    int32_t m_device = -1;
    uint8_t m_firstEvent = 0;
    xkb_context* m_context = nullptr;
    xkb_keymap* m_keymap = nullptr;
    xkb_state* m_state = nullptr;
    // Made at the first dead key: reading the locale's compose file costs milliseconds and
    // a megabyte that most sessions never need.
    xkb_compose_table* m_composeTable = nullptr;
    xkb_compose_state* m_compose = nullptr;
    bool m_composeTried = false;
};

// The Modifier bits (display.h) of an event's core state, and its Lock bits: Caps Lock is
// the Lock modifier and Num Lock Mod2 (where every keymap puts it, xkbcommon's
// XKB_MOD_NAME_NUM). The state is the one before the event.
uint8_t modifiersOfState(uint16_t state);
uint8_t locksOfState(uint16_t state);

// The virtual key of a keysym, 0 when it has none of its own (then the key's position
// decides). Exposed for tests.
uint16_t virtualKeyOfKeysym(uint32_t keysym);
// The virtual key of a key by its position on a US keyboard (evdev keycode = X keycode - 8),
// for the digit row, punctuation and letters of layouts without Latin letters.
uint16_t virtualKeyOfPosition(uint32_t evdevCode);

} // namespace display::x11
