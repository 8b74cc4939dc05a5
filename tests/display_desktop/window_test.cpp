// Native windows: placement, titles, decoration, ownership, focus and presented pixels.
#include <gtest/gtest.h>

#include "desktop_fixture.h"
#include "test_pattern.h"
#include "x_tools.h"

namespace display_desktop_test {
namespace {

using display::EventType;
using display::InputEvent;
using display::NativeWindowId;
using display::NativeWindowSpec;
using display::ShowState;

using Windows = DesktopOfEachBackend;
INSTANTIATE_TEST_SUITE_P(Desktop, Windows, ::testing::ValuesIn(kBackends), backendName);

TEST_P(Windows, AWindowAppearsAtItsFrameWithItsTitle) {
    unsigned long x = 0;
    // The title is code page 1252: 0xE9 is e acute, 0x80 the euro sign.
    showWindow("Clip Levels \xE9\x80", frameAt(120, 90, 160, 100), x, "Clip Levels .*");
    ASSERT_NE(x, 0u);
    const XGeometry g = geometryOf(x);
    EXPECT_EQ(g.x, 120);
    EXPECT_EQ(g.y, 90);
    EXPECT_EQ(g.width, 160);
    EXPECT_EQ(g.height, 100);
    EXPECT_TRUE(g.viewable);
    EXPECT_EQ(property(x, "_NET_WM_NAME"), "\"Clip Levels \xC3\xA9\xE2\x82\xAC\"");
}

TEST_P(Windows, MoveResizeRetitleHideAndShow) {
    unsigned long x = 0;
    const NativeWindowId id = showWindow("Before", frameAt(10, 20, 100, 80), x);
    ASSERT_NE(x, 0u);

    m_display->moveWindow(id, frameAt(300, 200, 130, 70));
    // A new size loses the window's pixels: the window system must present it again.
    const auto events = eventsUntil(
        [id](const InputEvent& e) { return e.type == EventType::Expose && e.window == id; });
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().type, EventType::Expose) << describe(events);
    XGeometry g = geometryOf(x);
    EXPECT_EQ(g.x, 300);
    EXPECT_EQ(g.y, 200);
    EXPECT_EQ(g.width, 130);
    EXPECT_EQ(g.height, 70);

    m_display->setTitle(id, "After");
    EXPECT_EQ(windowNamed("After"), x);

    m_display->showWindow(id, ShowState::Hidden);
    EXPECT_FALSE(geometryOf(x).viewable);
    m_display->showWindow(id, ShowState::Normal);
    EXPECT_TRUE(geometryOf(x).viewable);
    // Without a window manager nothing minimises, but the window must stay shown.
    m_display->showWindow(id, ShowState::Minimized);
    EXPECT_TRUE(geometryOf(x).viewable);

    m_display->destroyWindow(id);
    int status = 0;
    const std::string left = run("xdotool search --name '^After$' 2>/dev/null", &status);
    EXPECT_TRUE(left.empty()) << "still there: " << left;
}

TEST_P(Windows, DecorationIsAskedOfTheDesktopOnlyWhenWanted) {
    struct Case {
        const char* title;
        bool decorated;
        const char* decorationsField; // the third value of _MOTIF_WM_HINTS
    };
    const Case cases[] = {{"decorated", true, "0x1"}, {"undecorated", false, "0x0"}};
    ASSERT_TRUE(internAtom("_MOTIF_WM_HINTS"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        NativeWindowSpec spec;
        spec.title = c.title;
        spec.frame = frameAt(50, 50, 60, 40);
        spec.decorated = c.decorated;
        const NativeWindowId id = m_display->createWindow(spec);
        ASSERT_NE(id, 0u);
        const unsigned long x = windowNamed(c.title);
        ASSERT_NE(x, 0u);
        const std::string hints = property(x, "_MOTIF_WM_HINTS");
        // "flags, functions, decorations, input mode, status"
        const size_t first = hints.find(", ");
        const size_t second = hints.find(", ", first + 2);
        ASSERT_NE(second, std::string::npos) << hints;
        EXPECT_EQ(hints.substr(second + 2, hints.find(',', second + 2) - second - 2),
                  c.decorationsField)
            << hints;
    }
}

TEST_P(Windows, AnOwnedWindowStaysOverItsOwner) {
    unsigned long ownerX = 0;
    const NativeWindowId owner = showWindow("Owner", frameAt(100, 100, 300, 200), ownerX);
    NativeWindowSpec spec;
    spec.title = "Box";
    spec.frame = frameAt(150, 150, 120, 60);
    spec.owner = owner;
    const NativeWindowId box = m_display->createWindow(spec);
    ASSERT_NE(box, 0u);
    // The desktop reads the hint when the window is shown.
    m_display->showWindow(box, ShowState::Normal);
    const unsigned long boxX = windowNamed("Box");
    ASSERT_NE(boxX, 0u);
    EXPECT_EQ(property(boxX, "WM_TRANSIENT_FOR"), hex(ownerX));
    // An unknown owner is no owner.
    spec.title = "Orphan";
    spec.owner = 999999;
    const NativeWindowId orphan = m_display->createWindow(spec);
    ASSERT_NE(orphan, 0u);
    m_display->showWindow(orphan, ShowState::Normal);
    const std::string orphanOwner = property(windowNamed("Orphan"), "WM_TRANSIENT_FOR");
    EXPECT_NE(orphanOwner, hex(ownerX));
    EXPECT_NE(orphanOwner, hex(boxX));
}

TEST_P(Windows, ActivatingAWindowGivesItTheKeyboard) {
    unsigned long firstX = 0;
    unsigned long secondX = 0;
    const NativeWindowId first = showWindow("First", frameAt(10, 10, 100, 100), firstX);
    const NativeWindowId second = showWindow("Second", frameAt(200, 10, 100, 100), secondX);
    // The window shown last has the focus.
    EXPECT_EQ(std::stoul(run("xdotool getwindowfocus")), secondX);

    m_display->activateWindow(first);
    const auto events = eventsUntil([first](const InputEvent& e) {
        return e.type == EventType::Activate && e.window == first;
    });
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().type, EventType::Activate) << describe(events);
    bool secondDeactivated = false;
    for (const InputEvent& e : events)
        secondDeactivated |= e.type == EventType::Deactivate && e.window == second;
    EXPECT_TRUE(secondDeactivated) << describe(events);
    EXPECT_EQ(std::stoul(run("xdotool getwindowfocus")), firstX);
}

TEST_P(Windows, PresentShowsExactlyThePixelsOfTheDirtyRectangle) {
    const int width = 160;
    const int height = 100;
    unsigned long x = 0;
    const NativeWindowId id = showWindow("Pixels", frameAt(40, 30, width, height), x);
    ASSERT_NE(x, 0u);

    const gdi::Surface first = pattern(width, height, 0x00123456);
    m_display->present(id, first, RECT{0, 0, width, height});
    Screenshot shot = screenshotOf(x, "whole_" + pngName());
    ASSERT_EQ(shot.width, width);
    ASSERT_EQ(shot.height, height);
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px)
            ASSERT_EQ(shot.at(px, py), first.at(px, py)) << "pixel " << px << "," << py;

    const gdi::Surface second = pattern(width, height, 0x00AB00CD);
    const RECT dirty{10, 20, 70, 45};
    m_display->present(id, second, dirty);
    shot = screenshotOf(x, "dirty_" + pngName());
    ASSERT_EQ(shot.width, width);
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px) {
            const bool inDirty =
                px >= dirty.left && px < dirty.right && py >= dirty.top && py < dirty.bottom;
            ASSERT_EQ(shot.at(px, py), (inDirty ? second : first).at(px, py))
                << "pixel " << px << "," << py << (inDirty ? " inside" : " outside");
        }
}

TEST_P(Windows, BadWindowIdsAndSurfacesAreRefused) {
    unsigned long x = 0;
    const NativeWindowId id = showWindow("Refuses", frameAt(40, 30, 20, 10), x);
    const gdi::Surface good = pattern(20, 10, 0x00336699);
    m_display->present(id, good, RECT{0, 0, 20, 10});

    gdi::Surface broken = pattern(20, 10, 0x00FFFFFF);
    broken.pixels.resize(50); // fewer pixels than width x height
    m_display->present(id, broken, RECT{0, 0, 20, 10});
    const gdi::Surface huge = pattern(400, 300, 0x00FFFFFF); // larger than the window
    m_display->present(id, gdi::Surface{}, RECT{0, 0, 20, 10});

    const NativeWindowId other = 0xFFFF;
    for (NativeWindowId bad : {NativeWindowId{0}, other}) {
        SCOPED_TRACE(bad);
        m_display->present(bad, good, RECT{0, 0, 20, 10});
        m_display->moveWindow(bad, frameAt(0, 0, 10, 10));
        m_display->showWindow(bad, ShowState::Hidden);
        m_display->setTitle(bad, "no");
        m_display->activateWindow(bad);
        m_display->destroyWindow(bad);
    }
    // The real window kept its pixels and its place.
    const Screenshot shot = screenshotOf(x, pngName());
    ASSERT_EQ(shot.width, 20);
    EXPECT_EQ(shot.at(0, 0), good.at(0, 0));
    EXPECT_EQ(shot.at(19, 9), good.at(19, 9));
    EXPECT_EQ(geometryOf(x).x, 40);

    // A larger framebuffer shows only what fits, and a destroyed window takes nothing.
    m_display->present(id, huge, RECT{0, 0, 400, 300});
    EXPECT_EQ(screenshotOf(x, pngName()).at(19, 9), huge.at(19, 9));
    m_display->destroyWindow(id);
    m_display->present(id, good, RECT{0, 0, 20, 10});
    m_display->showWindow(id, ShowState::Normal);
    m_display->destroyWindow(id);
}

// A desktop that asks for twice the pixels (Xft.dpi 192) before the display opens.
class ScaledWindows : public DesktopOfEachBackend {
protected:
    void SetUp() override {
        OnPrivateX::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(setRootResources("Xft.dpi:\t192\n"));
        std::string error;
        m_display = openDisplay(error);
        ASSERT_TRUE(m_display) << error;
        ASSERT_EQ(scale(), 2);
    }
};

INSTANTIATE_TEST_SUITE_P(Desktop, ScaledWindows, ::testing::ValuesIn(kBackends), backendName);

TEST_P(ScaledWindows, WindowsAreTwiceAsLargeWithCrispPixels) {
    const int width = 80;
    const int height = 60;
    unsigned long x = 0;
    const NativeWindowId id = showWindow("Scaled", frameAt(50, 40, width, height), x);
    ASSERT_NE(x, 0u);
    const XGeometry g = geometryOf(x);
    EXPECT_EQ(g.x, 100);
    EXPECT_EQ(g.y, 80);
    EXPECT_EQ(g.width, 160);
    EXPECT_EQ(g.height, 120);

    const gdi::Surface s = pattern(width, height, 0x0055AA11);
    m_display->present(id, s, RECT{0, 0, width, height});
    const Screenshot shot = screenshotOf(x, pngName());
    ASSERT_EQ(shot.width, 2 * width);
    ASSERT_EQ(shot.height, 2 * height);
    for (int py = 0; py < shot.height; ++py)
        for (int px = 0; px < shot.width; ++px)
            ASSERT_EQ(shot.at(px, py), s.at(px / 2, py / 2)) << "device pixel " << px << "," << py;

    m_display->moveWindow(id, frameAt(10, 20, width, height));
    EXPECT_EQ(geometryOf(x).x, 20);
    EXPECT_EQ(geometryOf(x).y, 40);
}

TEST_P(ScaledWindows, MouseCoordinatesAreInTheWindowSystemsPixels) {
    unsigned long x = 0;
    const NativeWindowId id = showWindow("Scaled mouse", frameAt(50, 40, 80, 60), x);
    ASSERT_NE(x, 0u);
    struct Case {
        int deviceX;
        int deviceY;
        int x;
        int y;
    };
    const Case cases[] = {{21, 31, 10, 15}, {0, 0, 0, 0}, {159, 119, 79, 59}, {2, 3, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.deviceX) + "," + std::to_string(c.deviceY));
        run("xdotool mousemove --window " + std::to_string(x) + " " + std::to_string(c.deviceX) +
            " " + std::to_string(c.deviceY));
        const auto events =
            eventsUntil([](const InputEvent& e) { return e.type == EventType::MouseMove; });
        ASSERT_FALSE(events.empty());
        const InputEvent& move = events.back();
        ASSERT_EQ(move.type, EventType::MouseMove) << describe(events);
        EXPECT_EQ(move.window, id);
        EXPECT_EQ(move.x, c.x);
        EXPECT_EQ(move.y, c.y);
    }
    // Captured and to the left of the window: -1, not 0.
    run("xdotool mousemove --window " + std::to_string(x) + " 10 10 mousedown 1");
    drain();
    run("xdotool mousemove 99 90");
    const auto events =
        eventsUntil([](const InputEvent& e) { return e.type == EventType::MouseMove; });
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().x, -1) << describe(events);
    EXPECT_EQ(events.back().y, 5) << describe(events);
    run("xdotool mouseup 1");
}

// A press, its release (also a captured one outside the window) and a wheel turn each land
// where the pointer is, in the window system's pixels.
TEST_P(ScaledWindows, ClicksReleasesAndTheWheelAreInTheWindowSystemsPixels) {
    unsigned long x = 0;
    const NativeWindowId id = showWindow("Scaled clicks", frameAt(50, 40, 80, 60), x);
    ASSERT_NE(x, 0u);
    const std::string window = std::to_string(x);
    // Pointer in device pixels of the window: where it is pressed, released and turned.
    struct Case {
        const char* name;
        int downX, downY;
        int upX, upY; // relative to the window, maybe outside it
        int x, y;     // the press and the wheel, in window-system pixels
        int releaseX, releaseY;
    };
    const Case cases[] = {
        {"inside", 21, 31, 41, 51, 10, 15, 20, 25},
        {"far corner", 159, 119, 158, 118, 79, 59, 79, 59},
        {"released left of the window", 2, 3, -3, 11, 1, 1, -2, 5},
    };
    const auto last = [this](EventType type) {
        const auto events = eventsUntil([type](const InputEvent& e) { return e.type == type; });
        EXPECT_FALSE(events.empty());
        EXPECT_EQ(events.empty() ? EventType::Expose : events.back().type, type)
            << describe(events);
        return events.empty() ? InputEvent{} : events.back();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run("xdotool mousemove --window " + window + " " + std::to_string(c.downX) + " " +
            std::to_string(c.downY) + " mousedown 1");
        const InputEvent down = last(EventType::MouseDown);
        EXPECT_EQ(describe(down), describe(InputEvent{EventType::MouseDown, id, c.x, c.y,
                                                      display::MouseButton::Left}));
        run("xdotool mousemove --window " + window + " -- " + std::to_string(c.upX) + " " +
            std::to_string(c.upY) + " mouseup 1");
        const InputEvent up = last(EventType::MouseUp);
        EXPECT_EQ(describe(up), describe(InputEvent{EventType::MouseUp, id, c.releaseX, c.releaseY,
                                                    display::MouseButton::Left}));
        run("xdotool mousemove --window " + window + " " + std::to_string(c.downX) + " " +
            std::to_string(c.downY) + " click 5");
        const InputEvent wheel = last(EventType::MouseWheel);
        EXPECT_EQ(wheel.window, id);
        EXPECT_EQ(wheel.wheelDelta, -120);
        EXPECT_EQ(wheel.x, c.x);
        EXPECT_EQ(wheel.y, c.y);
        drain();
    }
}

} // namespace
} // namespace display_desktop_test
