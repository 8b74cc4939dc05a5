// Mouse input from the desktop: buttons, moves, the capture of a drag, modifiers.
#include <gtest/gtest.h>

#include <cstdlib>

#include "desktop_fixture.h"
#include "x_tools.h"

namespace display_desktop_test {
namespace {

using display::EventType;
using display::InputEvent;
using display::MouseButton;
using display::NativeWindowId;

using Mouse = DesktopOfEachBackend;
INSTANTIATE_TEST_SUITE_P(Desktop, Mouse, ::testing::ValuesIn(kBackends), backendName);

bool is(const InputEvent& e, EventType type) {
    return e.type == type;
}

TEST_P(Mouse, MouseButtonsAndMovesArriveInWindowCoordinatesAlsoWhenDraggedOutside) {
    struct Case {
        const char* name;
        int xButton;
        MouseButton button;
    };
    const Case cases[] = {
        {"left", 1, MouseButton::Left},
        {"middle", 2, MouseButton::Middle},
        {"right", 3, MouseButton::Right},
    };
    // The capture must not depend on what the user's environment asks of SDL: SDL reads
    // this when it starts, so the SDL backend opens again with it. The X11 backend captures
    // by itself and reads no such setting.
    if (m_backend == Backend::Sdl) {
        m_display.reset();
        ::setenv("SDL_MOUSE_AUTO_CAPTURE", "0", 1);
        std::string error;
        m_display = openDisplay(error);
        ::unsetenv("SDL_MOUSE_AUTO_CAPTURE");
        ASSERT_TRUE(m_display) << error;
    }
    unsigned long x = 0;
    const NativeWindowId id = showWindow("Mouse", frameAt(100, 80, 200, 150), x);
    ASSERT_NE(x, 0u);
    const std::string window = std::to_string(x);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        xdotool("mousemove --window " + window + " 10 20");
        auto events = eventsUntil([](const InputEvent& e) { return is(e, EventType::MouseMove); });
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(describe(events.back()), describe(InputEvent{EventType::MouseMove, id, 10, 20}));

        xdotool("mousedown " + std::to_string(c.xButton));
        events = eventsUntil([](const InputEvent& e) { return is(e, EventType::MouseDown); });
        ASSERT_FALSE(events.empty());
        const InputEvent& down = events.back();
        ASSERT_EQ(down.type, EventType::MouseDown) << describe(events);
        EXPECT_EQ(down.window, id);
        EXPECT_EQ(down.button, c.button);
        EXPECT_EQ(down.x, 10);
        EXPECT_EQ(down.y, 20);

        xdotool("mousemove --window " + window + " 150 120");
        events = eventsUntil([](const InputEvent& e) { return is(e, EventType::MouseMove); });
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(describe(events.back()),
                  describe(InputEvent{EventType::MouseMove, id, 150, 120}));

        // Screen (40, 300) is left of and below the window: the capture keeps it ours.
        xdotool("mousemove 40 300");
        events = eventsUntil([](const InputEvent& e) { return is(e, EventType::MouseMove); });
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(describe(events.back()),
                  describe(InputEvent{EventType::MouseMove, id, -60, 220}));

        xdotool("mouseup " + std::to_string(c.xButton));
        events = eventsUntil([](const InputEvent& e) { return is(e, EventType::MouseUp); });
        ASSERT_FALSE(events.empty());
        const InputEvent& up = events.back();
        ASSERT_EQ(up.type, EventType::MouseUp) << describe(events);
        EXPECT_EQ(up.window, id);
        EXPECT_EQ(up.button, c.button);
        EXPECT_EQ(up.x, -60);
        EXPECT_EQ(up.y, 220);
        drain();
    }
}

// X reports the wheel as buttons 4 (away from the user) and 5 (toward), one click a notch.
TEST_P(Mouse, TheWheelArrivesAsNotchesOf120AtThePointer) {
    unsigned long x = 0;
    const NativeWindowId id = showWindow("Wheel", frameAt(100, 80, 200, 150), x);
    ASSERT_NE(x, 0u);
    xdotool("mousemove --window " + std::to_string(x) + " 30 40");
    eventsUntil([](const InputEvent& e) { return is(e, EventType::MouseMove); });
    struct Case {
        int xButton;
        int16_t delta;
    };
    for (const Case c : {Case{5, -120}, Case{4, 120}}) {
        SCOPED_TRACE(c.xButton);
        xdotool("click " + std::to_string(c.xButton));
        const auto events =
            eventsUntil([](const InputEvent& e) { return is(e, EventType::MouseWheel); });
        ASSERT_FALSE(events.empty());
        const InputEvent& wheel = events.back();
        ASSERT_EQ(wheel.type, EventType::MouseWheel) << describe(events);
        EXPECT_EQ(wheel.window, id);
        EXPECT_EQ(wheel.wheelDelta, c.delta);
        EXPECT_EQ(wheel.x, 30);
        EXPECT_EQ(wheel.y, 40);
    }
}

TEST_P(Mouse, MouseEventsCarryTheModifiersHeld) {
    unsigned long x = 0;
    const NativeWindowId id = showWindow("Shift click", frameAt(100, 80, 200, 150), x);
    ASSERT_NE(x, 0u);
    xdotool("windowfocus --sync " + std::to_string(x));
    xdotool("mousemove --window " + std::to_string(x) + " 5 5 keydown shift click 1 keyup shift");
    const auto events = eventsUntil([](const InputEvent& e) { return is(e, EventType::MouseUp); });
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().window, id);
    EXPECT_EQ(events.back().modifiers, display::ModShift) << describe(events);
}

} // namespace
} // namespace display_desktop_test
