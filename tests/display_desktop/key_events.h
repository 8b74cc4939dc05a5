// key_events.h: key events reduced to what the keyboard tests compare, and read back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "desktop_fixture.h"

namespace display_desktop_test {

using display::EventType;
using display::InputEvent;

struct Key {
    EventType type;
    uint16_t vk;
    uint8_t ch;
    uint8_t modifiers;
};

inline std::vector<Key> keysOf(const std::vector<InputEvent>& events) {
    std::vector<Key> keys;
    for (const InputEvent& e : events)
        if (e.type == EventType::KeyDown || e.type == EventType::KeyUp)
            keys.push_back({e.type, e.vk, e.ch, e.modifiers});
    return keys;
}

inline std::string describeKeys(const std::vector<Key>& keys) {
    std::vector<InputEvent> events;
    for (const Key& k : keys) {
        InputEvent e;
        e.type = k.type;
        e.vk = k.vk;
        e.ch = k.ch;
        e.modifiers = k.modifiers;
        events.push_back(e);
    }
    return describe(events);
}

inline constexpr auto Down = EventType::KeyDown;
inline constexpr auto Up = EventType::KeyUp;
inline constexpr uint8_t Shift = display::ModShift;
inline constexpr uint8_t Ctrl = display::ModCtrl;
inline constexpr uint8_t Alt = display::ModAlt;

} // namespace display_desktop_test
