// headless_display_test.cpp: the in-memory desktop: windows, scripted input, the clock, PNGs.
#include <gtest/gtest.h>

#include <filesystem>

#include "display/headless_display.h"
#include "display/png_file.h"

using display::EventType;
using display::HeadlessDisplay;
using display::InputEvent;
using display::NativeWindowId;

namespace {

NativeWindowId open(HeadlessDisplay& d, RECT frame, NativeWindowId owner = 0) {
    display::NativeWindowSpec spec;
    spec.title = "w";
    spec.frame = frame;
    spec.owner = owner;
    const NativeWindowId id = d.createWindow(spec);
    d.showWindow(id, display::ShowState::Normal);
    return id;
}

std::vector<InputEvent> take(HeadlessDisplay& d) {
    std::vector<InputEvent> events;
    InputEvent e;
    while (d.waitEvent(e, 0)) events.push_back(e);
    return events;
}

} // namespace

TEST(HeadlessDisplay, WindowsStackNewestOnTopAndActivationRaises) {
    HeadlessDisplay d;
    const NativeWindowId a = open(d, {0, 0, 100, 100});
    const NativeWindowId b = open(d, {50, 50, 150, 150});
    EXPECT_EQ(d.windowAt({60, 60}), b);
    EXPECT_EQ(d.windowAt({10, 10}), a);
    EXPECT_EQ(d.windowAt({200, 200}), 0u);
    d.activateWindow(a);
    EXPECT_EQ(d.windowAt({60, 60}), a);
    EXPECT_EQ(d.focusWindow(), a);
    d.showWindow(a, display::ShowState::Minimized);
    EXPECT_EQ(d.windowAt({60, 60}), b) << "a minimised window is not under the mouse";
    d.moveWindow(b, {300, 300, 310, 310});
    EXPECT_EQ(d.windowAt({60, 60}), 0u);
    d.setTitle(b, "Title");
    EXPECT_EQ(d.window(b)->title, "Title");
    d.destroyWindow(b);
    EXPECT_EQ(d.window(b), nullptr);
    EXPECT_EQ(d.windowCount(), 1);
}

TEST(HeadlessDisplay, MouseAtScreenPointsReachesTheWindowUnderItInItsOwnPixels) {
    HeadlessDisplay d;
    const NativeWindowId a = open(d, {100, 50, 200, 150});
    d.mouseMove({10, 10}); // on no window: dropped
    d.mouseDown({120, 60}, display::MouseButton::Right, display::ModCtrl);
    // While the button is held the window keeps the mouse, even outside it.
    d.mouseMove({90, 40});
    d.mouseUp({90, 40}, display::MouseButton::Right);
    d.mouseMove({90, 40}); // released: on no window again
    const std::vector<InputEvent> events = take(d);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, EventType::MouseDown);
    EXPECT_EQ(events[0].window, a);
    EXPECT_EQ(events[0].x, 20);
    EXPECT_EQ(events[0].y, 10);
    EXPECT_EQ(events[0].button, display::MouseButton::Right);
    EXPECT_EQ(events[0].modifiers, display::ModCtrl);
    EXPECT_EQ(events[1].x, -10);
    EXPECT_EQ(events[1].y, -10);
    EXPECT_EQ(events[2].type, EventType::MouseUp);

    d.mouseDownOn(a, {5, 6});
    const std::vector<InputEvent> aimed = take(d);
    ASSERT_EQ(aimed.size(), 1u);
    EXPECT_EQ(aimed[0].x, 5);
    d.mouseDownOn(999, {5, 6});
    EXPECT_TRUE(take(d).empty()) << "no such window";
}

TEST(HeadlessDisplay, KeysCarryTheCharacterAUsKeyboardTypes) {
    struct Case {
        uint16_t vk;
        uint8_t modifiers;
        uint8_t ch;
    };
    const Case cases[] = {
        {'A', 0, 'a'},
        {'A', display::ModShift, 'A'},
        {'C', display::ModCtrl, 3},
        {'5', 0, '5'},
        {'5', display::ModShift, '%'},
        {0xBE, 0, '.'},
        {0xBE, display::ModShift, '>'},
        {0x0D, 0, 13},
        {0x09, 0, 9},
        {0x08, 0, 8},
        {0x1B, 0, 27},
        {0x20, 0, ' '},
        {0x25, 0, 0},
        {0x73, display::ModAlt, 0},
        {'X', display::ModAlt, 'x'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "vk " << c.vk << " modifiers " << int(c.modifiers));
        HeadlessDisplay d;
        d.keyDown(c.vk, c.modifiers);
        const std::vector<InputEvent> events = take(d);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].type, EventType::KeyDown);
        EXPECT_EQ(events[0].vk, c.vk);
        EXPECT_EQ(events[0].ch, c.ch);
        EXPECT_EQ(events[0].modifiers, c.modifiers);
    }
}

TEST(HeadlessDisplay, TypedTextIsKeyDownAndUpPerCharacter) {
    HeadlessDisplay d;
    d.typeText("aB%\n\xE9");
    const std::vector<InputEvent> events = take(d);
    struct Expected {
        EventType type;
        uint16_t vk;
        uint8_t ch;
        uint8_t modifiers;
    };
    const Expected expected[] = {
        {EventType::KeyDown, 'A', 'a', 0},
        {EventType::KeyUp, 'A', 0, 0},
        {EventType::KeyDown, 'B', 'B', display::ModShift},
        {EventType::KeyUp, 'B', 0, display::ModShift},
        {EventType::KeyDown, '5', '%', display::ModShift},
        {EventType::KeyUp, '5', 0, display::ModShift},
        {EventType::KeyDown, 0x0D, 13, 0},
        {EventType::KeyUp, 0x0D, 0, 0},
        {EventType::KeyDown, 0, 0xE9, 0}, // no key types it
    };
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].type, expected[i].type);
        EXPECT_EQ(events[i].vk, expected[i].vk);
        EXPECT_EQ(events[i].ch, expected[i].ch);
        EXPECT_EQ(events[i].modifiers, expected[i].modifiers);
    }
}

TEST(HeadlessDisplay, TheClockMovesWhenAWaitFindsNothingAndTheHookRunsOnlyOnRealWaits) {
    HeadlessDisplay d;
    int hooks = 0;
    d.setIdleHook([&] { ++hooks; });
    InputEvent e;
    EXPECT_FALSE(d.waitEvent(e, 0));
    EXPECT_EQ(d.now(), 0u) << "a poll neither waits nor runs the hook";
    EXPECT_EQ(hooks, 0);
    EXPECT_FALSE(d.waitEvent(e, 100));
    EXPECT_EQ(d.now(), 100u);
    EXPECT_EQ(hooks, 1);
    // A wait with no bound runs the hook too; with nothing scripted it ends at once and
    // leaves the clock alone, since no time would end it.
    EXPECT_FALSE(d.waitEvent(e, display::kWaitForever));
    EXPECT_EQ(d.now(), 100u);
    EXPECT_EQ(hooks, 2);

    // Input scripted by the hook ends the wait at once, stamped with the time.
    d.setIdleHook([&] { d.quit(); });
    ASSERT_TRUE(d.waitEvent(e, 100));
    EXPECT_EQ(e.type, EventType::Quit);
    EXPECT_EQ(e.time, 100u);
    EXPECT_EQ(d.now(), 100u);

    d.setIdleHook(nullptr);
    d.setClockRunsWhenIdle(false);
    EXPECT_FALSE(d.waitEvent(e, 100));
    EXPECT_EQ(d.now(), 100u);
    d.advance(40);
    EXPECT_EQ(d.now(), 140u);
    EXPECT_EQ(d.idleCount(), 4);
}

TEST(HeadlessDisplay, AWindowShowsWhiteAtItsSizeUntilItsFirstPresent) {
    HeadlessDisplay d;
    const NativeWindowId a = open(d, {10, 20, 13, 22});
    d.moveWindow(a, {10, 20, 30, 40}); // a move alone brings no pixels
    gdi::Pixel p = 0;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            ASSERT_TRUE(d.presentedPixel(a, x, y, p)) << x << ", " << y;
            EXPECT_EQ(p, 0x00FFFFFFu) << x << ", " << y;
        }
    EXPECT_FALSE(d.presentedPixel(a, 3, 0, p));
    EXPECT_FALSE(d.presentedPixel(a, 0, 2, p));
    const gdi::Surface shown = d.window(a)->presented();
    EXPECT_EQ(shown.width, 3);
    EXPECT_EQ(shown.height, 2);
    EXPECT_EQ(shown.pixels, gdi::Surface(3, 2).pixels);

    // The first present, whole, shows the frame as it is.
    gdi::Surface s(3, 2, 0x00445566);
    s.row(1)[2] = 0x00010203;
    d.present(a, s, {0, 0, 3, 2});
    EXPECT_EQ(d.window(a)->presented().pixels, s.pixels);
}

TEST(HeadlessDisplay, APresentOfWholeRowsShowsThoseRowsAndNoOthers) {
    HeadlessDisplay d;
    const NativeWindowId a = open(d, {0, 0, 4, 5});
    gdi::Surface s(4, 5, 0x00112233);
    d.present(a, s, {-2, 1, 9, 3}); // rows 1 and 2, wider than the window
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 4; ++x) {
            gdi::Pixel p = 0;
            ASSERT_TRUE(d.presentedPixel(a, x, y, p));
            EXPECT_EQ(p, y == 1 || y == 2 ? 0x00112233u : 0x00FFFFFFu) << x << ", " << y;
        }
}

TEST(HeadlessDisplay, PresentShowsOnlyTheDirtyPartAndPngsKeepThePixels) {
    HeadlessDisplay d;
    const NativeWindowId a = open(d, {0, 0, 4, 3});
    gdi::Surface s(4, 3, 0x00112233);
    d.present(a, s, {1, 1, 3, 2});
    gdi::Pixel p = 0;
    ASSERT_TRUE(d.presentedPixel(a, 1, 1, p));
    EXPECT_EQ(p, 0x00112233u);
    ASSERT_TRUE(d.presentedPixel(a, 0, 0, p));
    EXPECT_EQ(p, 0x00FFFFFFu) << "outside the dirty part the old pixels stay";
    EXPECT_FALSE(d.presentedPixel(a, 4, 0, p));
    d.present(a, s, {-5, -5, 100, 100}); // clipped to the surface
    ASSERT_TRUE(d.presentedPixel(a, 0, 0, p));
    EXPECT_EQ(p, 0x00112233u);
    EXPECT_EQ(d.window(a)->presentCount, 2);

    s.row(2)[3] = 0x00ABCDEF;
    d.present(a, s, {3, 2, 4, 3});
    const std::filesystem::path dir(QV_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "headless_roundtrip.png").string();
    ASSERT_TRUE(d.savePng(a, path));
    gdi::Surface back;
    ASSERT_TRUE(display::loadPng(path, back));
    ASSERT_EQ(back.width, 4);
    ASSERT_EQ(back.height, 3);
    EXPECT_EQ(back.pixels, d.window(a)->presented().pixels);
    EXPECT_FALSE(d.savePng(999, path));
    EXPECT_FALSE(display::loadPng((dir / "no-such-file.png").string(), back));
}

TEST(HeadlessDisplay, ClipboardBeepsScreenAndDesktopEvents) {
    HeadlessDisplay d(SIZE{800, 600});
    EXPECT_EQ(d.screenSize().cx, 800);
    d.setClipboardText("12.5%");
    EXPECT_EQ(d.clipboardText(100), "12.5%");
    EXPECT_EQ(d.clipboardText(3), "12.") << "at most what was asked for";
    d.beep();
    d.beep();
    EXPECT_EQ(d.beeps(), 2);
    const NativeWindowId a = open(d, {0, 0, 10, 10});
    d.close(a);
    d.activate(a);
    d.deactivate(a);
    d.expose(a);
    const std::vector<InputEvent> events = take(d);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, EventType::Close);
    EXPECT_EQ(events[0].window, a);
    EXPECT_EQ(events[1].type, EventType::Activate);
    EXPECT_EQ(events[2].type, EventType::Deactivate);
    EXPECT_EQ(events[3].type, EventType::Expose);
    EXPECT_EQ(d.focusWindow(), 0u);
}
