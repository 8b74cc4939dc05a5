// wayland_keyboard.cpp: the seat's keyboard: the compositor's keymap, keys, the keyboard
// focus as activation, and the repeat of a held key.
//
// The compositor sends each key once, pressed and released; a held key is repeated here, at
// the rate and after the delay the compositor gives (wl_keyboard.repeat_info), by a timer
// in the wait, as presses alone.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

#include "scan_code.h"
#include "virtual_keys.h"
#include "wayland_state.h"

namespace display {

namespace {

using State = WaylandDisplay::State;

void onKeymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
    static_cast<State*>(data)->keymap(format, fd, size);
}
void onEnter(void* data, wl_keyboard*, uint32_t serial, wl_surface* surface, wl_array*) {
    static_cast<State*>(data)->keyboardEnter(serial, surface);
}
void onLeave(void* data, wl_keyboard*, uint32_t serial, wl_surface* surface) {
    static_cast<State*>(data)->keyboardLeave(serial, surface);
}
void onKey(void* data, wl_keyboard*, uint32_t serial, uint32_t, uint32_t key, uint32_t state) {
    static_cast<State*>(data)->key(serial, key, state == WL_KEYBOARD_KEY_STATE_PRESSED);
}
void onModifiers(void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched,
                 uint32_t locked, uint32_t group) {
    static_cast<State*>(data)->keys.setModifiers(depressed, latched, locked, group);
}
void onRepeatInfo(void* data, wl_keyboard*, int32_t rate, int32_t delay) {
    auto* state = static_cast<State*>(data);
    state->repeatRate = rate;
    state->repeatDelay = delay;
}

} // namespace

const wl_keyboard_listener wayland::kKeyboardListener = {onKeymap, onEnter,     onLeave,
                                                         onKey,    onModifiers, onRepeatInfo};

void WaylandDisplay::State::keymap(uint32_t format, int fd, uint32_t size) {
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
        void* text = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (text != MAP_FAILED) {
            keys.setKeymapText(std::string_view(static_cast<const char*>(text), size));
            ::munmap(text, size);
        }
    }
    ::close(fd);
}

void WaylandDisplay::State::keyboardEnter(uint32_t serial, wl_surface* surface) {
    lastInputSerial = serial;
    const Window* w = windowOfSurface(surface);
    if (!w) return;
    keyboardFocus = w->id;
    pending.push_back(eventFor(EventType::Activate, w->id));
}

void WaylandDisplay::State::keyboardLeave(uint32_t, wl_surface* surface) {
    repeatKey = 0;
    const Window* w = windowOfSurface(surface);
    if (!w) {
        keyboardFocus = 0;
        return;
    }
    if (keyboardFocus == w->id) keyboardFocus = 0;
    pending.push_back(eventFor(EventType::Deactivate, w->id));
}

void WaylandDisplay::State::key(uint32_t serial, uint32_t key, bool pressed) {
    lastInputSerial = serial;
    pushKey(key, pressed);
    const uint32_t keycode = key + 8;
    if (pressed && repeatRate > 0 && keys.repeats(keycode)) {
        repeatKey = key;
        repeatAt = sinceStart() + static_cast<uint32_t>(std::max(repeatDelay, 0));
    } else if (!pressed && key == repeatKey) {
        repeatKey = 0;
    }
}

void WaylandDisplay::State::repeatDue() {
    if (repeatKey == 0 || repeatRate <= 0) return;
    pushKey(repeatKey, true);
    repeatAt += static_cast<uint32_t>(std::max(1, 1000 / repeatRate));
    // A program that was busy does not catch up with a burst of repeats.
    if (repeatAt < sinceStart()) repeatAt = sinceStart() + 1000 / repeatRate;
}

void WaylandDisplay::State::pushKey(uint32_t key, bool pressed) {
    const uint32_t keycode = key + 8;
    const common::KeyMeaning meaning = pressed ? keys.press(keycode) : keys.release(keycode);
    // Keys need no window: the window system sends them to its own focus.
    InputEvent event = eventFor(pressed ? EventType::KeyDown : EventType::KeyUp, 0);
    if (keycode <= 0xFF)
        common::setOneScanCodeOf(static_cast<uint8_t>(keycode), event.scanCode, event.extended);
    event.locks = meaning.locks;
    common::placeBreakKey(meaning.vk, event.scanCode, event.extended);
    common::queueKeyEvents(meaning, pressed, event, pending);
}

} // namespace display
