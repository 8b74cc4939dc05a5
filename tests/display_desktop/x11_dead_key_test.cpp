// Dead keys of the keyboard's layout, which the native X11 backend composes itself.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "desktop_fixture.h"
#include "key_events.h"
#include "x_tools.h"

namespace display_desktop_test {
namespace {

using display::InputEvent;

TEST_F(X11Desktop, ADeadKeyTypesNothingAndTheNextKeyTypesTheComposedCharacter) {
    // A layout whose key right of P is a dead acute accent, as on many European keyboards.
    ASSERT_TRUE(mapKeys({{34, XK_dead_acute, XK_dead_diaeresis}}));
    const unsigned long x = showFocusedWindow("Compose");
    ASSERT_NE(x, 0u);
    struct Case {
        const char* keys;
        std::string typed;
    };
    const Case cases[] = {
        {"dead_acute e", "\xE9"},
        {"dead_acute shift+e", "\xC9"},
        {"shift+dead_diaeresis u", "\xFC"},
        {"dead_acute space", "'"},
        {"a dead_acute a b", "a\xE1"
                             "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        xdotool("key --delay 20 " + std::string(c.keys));
        const auto events = eventsUntilQuiet();
        std::string typed;
        for (const InputEvent& e : events)
            if (e.type == Down && e.ch != 0) typed += static_cast<char>(e.ch);
        EXPECT_EQ(typed, c.typed) << describe(events);
    }
}

} // namespace
} // namespace display_desktop_test
