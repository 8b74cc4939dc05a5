// Keys from the desktop: virtual keys, their characters in code page 1252, modifiers.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <set>

#include "desktop_fixture.h"
#include "key_events.h"
#include "x_tools.h"

namespace display_desktop_test {
namespace {

using display::EventType;
using display::InputEvent;

using Keyboard = DesktopOfEachBackend;
// The keys come to the focused window alone, so the suite needs no X window of its own and
// runs on Wayland too.
constexpr Backend kKeyboardBackends[] = {Backend::X11, Backend::Sdl, Backend::Wayland};
INSTANTIATE_TEST_SUITE_P(Desktop, Keyboard, ::testing::ValuesIn(kKeyboardBackends), backendName);

TEST_P(Keyboard, KeysArriveAsVirtualKeysWithTheirCharactersAndModifiers) {
    struct Case {
        const char* keys; // xdotool key arguments
        std::vector<Key> expected;
    };
    const Case cases[] = {
        {"Tab", {{Down, 0x09, 0x09, 0}, {Up, 0x09, 0, 0}}},
        {"shift+Tab",
         {{Down, 0x10, 0, Shift},
          {Down, 0x09, 0x09, Shift},
          {Up, 0x09, 0, Shift},
          {Up, 0x10, 0, 0}}},
        {"Return", {{Down, 0x0D, 0x0D, 0}, {Up, 0x0D, 0, 0}}},
        {"Escape", {{Down, 0x1B, 0x1B, 0}, {Up, 0x1B, 0, 0}}},
        {"BackSpace", {{Down, 0x08, 0x08, 0}, {Up, 0x08, 0, 0}}},
        // Alt+F4 is an ordinary key: the window system turns it into a close.
        {"alt+F4",
         {{Down, 0x12, 0, Alt}, {Down, 0x73, 0, Alt}, {Up, 0x73, 0, Alt}, {Up, 0x12, 0, 0}}},
        {"ctrl+c",
         {{Down, 0x11, 0, Ctrl}, {Down, 'C', 3, Ctrl}, {Up, 'C', 0, Ctrl}, {Up, 0x11, 0, 0}}},
        {"a", {{Down, 'A', 'a', 0}, {Up, 'A', 0, 0}}},
        {"shift+a",
         {{Down, 0x10, 0, Shift}, {Down, 'A', 'A', Shift}, {Up, 'A', 0, Shift}, {Up, 0x10, 0, 0}}},
        {"semicolon", {{Down, 0xBA, ';', 0}, {Up, 0xBA, 0, 0}}},
        {"Delete", {{Down, 0x2E, 0, 0}, {Up, 0x2E, 0, 0}}},
        {"Home", {{Down, 0x24, 0, 0}, {Up, 0x24, 0, 0}}},
        {"F1", {{Down, 0x70, 0, 0}, {Up, 0x70, 0, 0}}},
        // Num Lock is off on a fresh server: the keypad navigates.
        {"KP_End", {{Down, 0x23, 0, 0}, {Up, 0x23, 0, 0}}},
        {"space", {{Down, 0x20, ' ', 0}, {Up, 0x20, 0, 0}}},
        // Ctrl makes the control characters of the US layout, not only of the letters.
        {"ctrl+bracketleft",
         {{Down, 0x11, 0, Ctrl}, {Down, 0xDB, 0x1B, Ctrl}, {Up, 0xDB, 0, Ctrl}, {Up, 0x11, 0, 0}}},
        {"ctrl+Return",
         {{Down, 0x11, 0, Ctrl}, {Down, 0x0D, 0x0A, Ctrl}, {Up, 0x0D, 0, Ctrl}, {Up, 0x11, 0, 0}}},
    };
    const unsigned long x = showFocusedWindow("Keys");
    ASSERT_NE(x, 0u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        xdotool("key " + std::string(c.keys));
        const auto events = eventsUntilQuiet();
        // Close must not come of Alt+F4: that is the window system's decision.
        for (const InputEvent& e : events) EXPECT_NE(e.type, EventType::Close) << describe(e);
        // The presses come in order; a tool may release the modifier before the key, so the
        // releases are compared as a set, by their keys.
        const auto split = [](const std::vector<Key>& all, std::vector<Key>& downs,
                              std::multiset<uint16_t>& ups) {
            for (const Key& k : all)
                if (k.type == Down)
                    downs.push_back(k);
                else
                    ups.insert(k.vk);
        };
        std::vector<Key> downs;
        std::vector<Key> expectedDowns;
        std::multiset<uint16_t> ups;
        std::multiset<uint16_t> expectedUps;
        split(keysOf(events), downs, ups);
        split(c.expected, expectedDowns, expectedUps);
        EXPECT_EQ(describeKeys(downs), describeKeys(expectedDowns)) << describe(events);
        EXPECT_EQ(ups, expectedUps) << describe(events);
    }
}

// The locks come with the keys as the desktop has them after each key: Caps Lock on after its
// first press (with its own key and the letter typed then), off after the second.
TEST_P(Keyboard, TheLocksComeAsTheDesktopHasThem) {
    const unsigned long x = showFocusedWindow("Locks");
    ASSERT_NE(x, 0u);
    const auto locksOfKey = [](const std::vector<InputEvent>& events, EventType type,
                               uint16_t vk) -> int {
        for (const InputEvent& e : events)
            if (e.type == type && e.vk == vk) return e.locks;
        return -1;
    };
    const int on = display::LocksKnown | display::LockCaps;
    const int off = display::LocksKnown;
    xdotool("key Caps_Lock a");
    auto events = eventsUntilQuiet();
    EXPECT_EQ(locksOfKey(events, EventType::KeyDown, 0x14), on) << describe(events);
    EXPECT_EQ(locksOfKey(events, EventType::KeyDown, 'A'), on) << describe(events);
    EXPECT_EQ(locksOfKey(events, EventType::KeyUp, 'A'), on) << describe(events);
    xdotool("key Caps_Lock a");
    events = eventsUntilQuiet();
    EXPECT_EQ(locksOfKey(events, EventType::KeyDown, 0x14), off) << describe(events);
    EXPECT_EQ(locksOfKey(events, EventType::KeyDown, 'A'), off) << describe(events);
}

TEST_P(Keyboard, TypedTextArrivesAsTheCharactersOfItsKeys) {
    const unsigned long x = showFocusedWindow("Typing");
    ASSERT_NE(x, 0u);

    xdotool("type --delay 20 '20.5%'");
    auto events = eventsUntilQuiet();
    std::string typed;
    std::vector<InputEvent> characters;
    for (const InputEvent& e : events)
        if (e.type == EventType::KeyDown && e.ch != 0) characters.push_back(e);
    for (const InputEvent& e : characters) typed += static_cast<char>(e.ch);
    ASSERT_EQ(typed, "20.5%") << describe(events);
    EXPECT_EQ(characters[0].vk, '2');
    EXPECT_EQ(characters[1].vk, '0');
    EXPECT_EQ(characters[2].vk, 0xBE);
    EXPECT_EQ(characters[3].vk, '5');
    EXPECT_EQ(characters[3].modifiers, 0);
    EXPECT_EQ(characters[4].vk, '5');
    EXPECT_EQ(characters[4].modifiers, display::ModShift);
    // The keys' places: set-1 codes of 2, 0, the full stop and 5, none with E0.
    const uint8_t places[] = {0x03, 0x0B, 0x34, 0x06, 0x06};
    for (size_t i = 0; i < std::size(places); ++i) {
        EXPECT_EQ(characters[i].scanCode, places[i]) << "character " << i;
        EXPECT_FALSE(characters[i].extended) << "character " << i;
    }
}

TEST_P(Keyboard, KeysOfOtherLayoutsTypeTheirCodePage1252CharactersOrNone) {
    // The three keys right of P and beside Return type e acute, the euro sign and l with
    // stroke here. The first two are in code page 1252; l with stroke is not and is dropped,
    // but its key still arrives, by its place on the keyboard.
    if (m_backend == Backend::Wayland)
        GTEST_SKIP() << "Weston hands its clients the keymap it read from the X server at its "
                        "start: keys mapped on the server afterwards still type the US "
                        "layout's [ ] \\ there";
    ASSERT_TRUE(mapKeys({{34, XK_eacute, XK_Eacute},
                         {35, XK_EuroSign, XK_EuroSign},
                         {51, XK_lstroke, XK_Lstroke}}));
    const unsigned long x = showFocusedWindow("Layout");
    ASSERT_NE(x, 0u);
    xdotool("key --delay 20 eacute EuroSign lstroke shift+eacute");
    const std::vector<Key> downs = [&] {
        std::vector<Key> all;
        for (const Key& k : keysOf(eventsUntilQuiet()))
            if (k.type == Down) all.push_back(k);
        return all;
    }();
    const std::vector<Key> expected = {
        {Down, 0xDB, 0xE9, 0},  {Down, 0xDD, 0x80, 0},     {Down, 0xDC, 0, 0},
        {Down, 0x10, 0, Shift}, {Down, 0xDB, 0xC9, Shift},
    };
    EXPECT_EQ(describeKeys(downs), describeKeys(expected));
}

} // namespace
} // namespace display_desktop_test
