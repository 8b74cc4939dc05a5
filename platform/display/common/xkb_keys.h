// xkb_keys.h: keys through the keyboard's own layout, with dead keys and compose sequences,
// from an XKB keymap however the desktop hands it over (an X server's XKB extension, a
// Wayland compositor's keymap text).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

struct xkb_context;
struct xkb_keymap;
struct xkb_state;
struct xkb_compose_table;
struct xkb_compose_state;

namespace display {
struct InputEvent;
}

namespace display::common {

// What one key press or release means to the window system.
struct KeyMeaning {
    uint16_t vk = 0;        // 0: a key Windows 3.1 has no code for
    uint8_t modifiers = 0;  // Modifier bits (display.h), as they are after this key
    uint8_t locks = 0;      // Lock bits (display.h), as they are after this key
    std::string characters; // code page 1252; the first is the key's own, more follow
};

// Keycodes are XKB's: the kernel's key number + 8.
class XkbKeys {
public:
    XkbKeys();
    ~XkbKeys();
    XkbKeys(const XkbKeys&) = delete;
    XkbKeys& operator=(const XkbKeys&) = delete;

    // The context keymaps are made in; null only without memory.
    xkb_context* context() const { return m_context; }
    // Takes the keymap (null: false) and starts from no modifier held.
    bool setKeymap(xkb_keymap* keymap);
    // A keymap in the XKB text format, as a Wayland compositor sends it. False when it does
    // not compile; the keymap before stays.
    bool setKeymapText(std::string_view text);
    bool hasKeymap() const { return m_state != nullptr; }

    // The modifier and group state of the keyboard, as the desktop reports it.
    void setModifiers(uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group);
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
    uint16_t virtualKeyOf(uint32_t keycode) const;
    // Feeds the keysym to the compose machinery, once there is one. True when the key is
    // part of a sequence: characters then holds what the sequence typed, if it ended.
    bool composes(uint32_t keysym, std::string& characters);

    xkb_context* m_context = nullptr;
    xkb_keymap* m_keymap = nullptr;
    xkb_state* m_state = nullptr;
    // Made at the first dead key: reading the locale's compose file costs milliseconds and
    // a megabyte that most sessions never need.
    xkb_compose_table* m_composeTable = nullptr;
    xkb_compose_state* m_compose = nullptr;
    bool m_composeTried = false;
};

// The input events of a key press or release that meant meaning: event carries the rest (its
// type, time, scan code). A release of a key with no virtual key and a press that types
// nothing give none; a compose sequence that typed more than one character gives the rest
// as presses without a key.
void queueKeyEvents(const KeyMeaning& meaning, bool pressed, InputEvent event,
                    std::deque<InputEvent>& queue);

// The virtual key of a keysym, 0 when it has none of its own (then the key's position
// decides). Exposed for tests.
uint16_t virtualKeyOfKeysym(uint32_t keysym);
// The virtual key of a key by its position on a US keyboard (evdev keycode = X keycode - 8),
// for the digit row, punctuation and letters of layouts without Latin letters.
uint16_t virtualKeyOfPosition(uint32_t evdevCode);

} // namespace display::common
