// input_test.cpp: mouse and keyboard input from the display to the right window.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "message_log.h"
#include "test_desktop.h"
#include "ui.h"

namespace {

// Feeds made-up mouse, keyboard and close events to an in-memory desktop and checks which window
// gets which message, in what order and with what parameters. Most tests build a Scene, act on it
// through `ui` or straight through `desk.display()`, and then question `log`. Events given to the
// display only wait there until `desk.pump()` or a PeekMessage loop turns them into messages,
// whereas results of the `ui` helpers are checked without a further pump. A handler set on the log
// can answer a message itself or return nullopt to let normal handling go on. `ui` is built from
// `desk`, so `desk` has to be declared before it.
struct Scene {
    TestDesktop desk;
    MessageLog log;
    Ui ui{desk};
    HWND top = 0;
    HWND child = 0;

    // A top-level window at (100, 100) with one child at (20, 20) - (80, 60).
    explicit Scene(DWORD childStyle = 0) {
        // WS_POPUP without a border puts the client origin at the window's corner, so the child's
        // client origin is (120, 120) on the screen. The expected coordinates in the tests build
        // on these two offsets.
        top = createLogWindow(log, WS_POPUP | WS_VISIBLE, {100, 100, 300, 250});
        child = createLogWindow(log, WS_CHILD | WS_VISIBLE | childStyle, {20, 20, 80, 60}, top, 5);
        // Pump first, then clear: what creation and the first showing leave waiting is delivered
        // and dropped, so the counts in a test start from zero.
        desk.pump();
        log.clear();
    }
};

// MAKEPOINT reads the two halves as signed 16-bit values. Under capture x can be -70, which an
// unsigned low word would show as 65466.
POINT pointOf(LPARAM lParam) {
    return MAKEPOINT(lParam);
}

} // namespace

TEST(MouseInput, AClickGoesToTheDeepestChildInItsClientCoordinates) {
    Scene s;
    // The point is in the client coordinates of `top`. The child starts at (20, 20), so it should
    // see (30 - 20, 25 - 20) = (10, 5).
    s.ui.click(s.top, {30, 25}, display::MouseButton::Left, display::ModShift);
    const auto down = s.log.last(s.child, WM_LBUTTONDOWN);
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(pointOf(down->lParam).x, 10);
    EXPECT_EQ(pointOf(down->lParam).y, 5);
    EXPECT_EQ(down->wParam, MK_LBUTTON | MK_SHIFT);
    const auto up = s.log.last(s.child, WM_LBUTTONUP);
    ASSERT_TRUE(up.has_value());
    EXPECT_EQ(up->wParam, MK_SHIFT) << "the button is no longer down on release";
    EXPECT_EQ(s.log.count(s.top, WM_LBUTTONDOWN), 0);
}

TEST(MouseInput, OverlappingSiblingsAreHitInZOrder) {
    Scene s;
    // This window covers (50, 40) - (120, 90) and the first child (20, 20) - (80, 60), so they
    // share (50, 40) - (80, 60).
    HWND later = createLogWindow(s.log, WS_CHILD | WS_VISIBLE, {50, 40, 120, 90}, s.top, 6);
    s.desk.pump();
    s.log.clear();
    // (60, 50) lies in both; the child made first is on top.
    s.ui.click(s.top, {60, 50});
    EXPECT_EQ(s.log.count(s.child, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(s.log.count(later, WM_LBUTTONDOWN), 0);
    // SWP_NOMOVE and SWP_NOSIZE make the four zeros count for nothing, so only the Z order
    // changes.
    EXPECT_TRUE(SetWindowPos(later, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_EQ(GetWindow(s.top, GW_CHILD), later);
    s.ui.click(s.top, {60, 50});
    // The log was not cleared between the clicks. A total of 1 therefore means the first click
    // added nothing here and the second one did.
    EXPECT_EQ(s.log.count(later, WM_LBUTTONDOWN), 1);
    EXPECT_FALSE(SetWindowPos(later, 0xBEEF, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE))
        << "after a window that is no sibling";
}

TEST(MouseInput, ATransparentChildPassesTheClickToTheWindowBeneath) {
    Scene s;
    s.log.setHandler([&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // HTTRANSPARENT sends the hit test on to the window below in the same thread. Other
        // messages return nullopt and keep their usual handling, so only the hit test differs from
        // a plain Scene.
        if (hwnd == s.child && msg == WM_NCHITTEST) return HTTRANSPARENT;
        return std::nullopt;
    });
    // (10, 5) in the child is (30, 25) in `top`, the reverse of the sum in the first test.
    s.ui.click(s.child, {10, 5});
    EXPECT_EQ(s.log.count(s.child, WM_LBUTTONDOWN), 0);
    const auto down = s.log.last(s.top, WM_LBUTTONDOWN);
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(pointOf(down->lParam).x, 30) << "in the parent's own coordinates";
    EXPECT_EQ(pointOf(down->lParam).y, 25);
}

TEST(MouseInput, ADisabledWindowSwallowsInputWithoutPassingItOn) {
    Scene s(WS_DISABLED);
    s.ui.click(s.child);
    s.ui.move(s.child, {3, 3});
    EXPECT_EQ(s.log.count(s.child, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(s.log.count(s.top, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(s.log.count(s.top, WM_MOUSEMOVE), 0);

    // A disabled top-level window (the owner of a modal box) gets neither mouse nor keys.
    EnableWindow(s.child, TRUE);
    // The child was enabled again just before, so the silence that follows can only come from its
    // disabled top-level window.
    EnableWindow(s.top, FALSE);
    s.log.clear();
    s.ui.click(s.child);
    s.ui.click(s.top, {150, 100});
    s.ui.pressKey('A');
    EXPECT_TRUE(s.log.only({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN, WM_KEYUP, WM_CHAR}).empty());
}

TEST(MouseInput, TheCaptureWindowGetsEverythingWithCoordinatesThatMayBeNegative) {
    Scene s;
    s.log.setHandler([&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Capture is taken inside the button-down message and given up inside the button-up, as a
        // dragging control would do it. The moves between the two then belong to the child
        // wherever the pointer is.
        if (hwnd == s.child && msg == WM_LBUTTONDOWN) SetCapture(hwnd);
        if (hwnd == s.child && msg == WM_LBUTTONUP) ReleaseCapture();
        return std::nullopt;
    });
    s.ui.press(s.child, {5, 5});
    EXPECT_EQ(GetCapture(), s.child);
    // (150, 100) in `top` is (130, 80) in the child, beyond its 60 by 40 client area; hence the
    // expected x of 130.
    s.ui.move(s.top, {150, 100});   // over the parent
    // (-70, -50) from the child's origin at (120, 120) is the screen point (50, 70), left of and
    // above `top` at (100, 100).
    s.ui.move(s.child, {-70, -50}); // outside the top-level window altogether
    s.ui.release(s.child, {-70, -50});
    const auto moves = s.log.only({WM_MOUSEMOVE});
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].hwnd, s.child);
    EXPECT_EQ(pointOf(moves[0].lParam).x, 130);
    EXPECT_EQ(moves[1].hwnd, s.child);
    EXPECT_EQ(pointOf(moves[1].lParam).x, -70);
    EXPECT_EQ(pointOf(moves[1].lParam).y, -50);
    const auto up = s.log.last(s.child, WM_LBUTTONUP);
    ASSERT_TRUE(up.has_value());
    EXPECT_EQ(GetCapture(), 0);

    s.log.clear();
    s.ui.move(s.top, {150, 100});
    EXPECT_EQ(s.log.count(s.top, WM_MOUSEMOVE), 1) << "without capture the window under it";
}

TEST(MouseInput, OutsideTheClientAreaComeNonClientMessagesWithScreenPoints) {
    Scene s(WS_BORDER | WS_VSCROLL);
    // The tracker lambda captures nothing, so it can reach only statics. They outlive the test
    // body, which is why the window is reset before use.
    static POINT tracked;
    static HWND trackedWindow;
    trackedWindow = 0;
    s.desk.system().setScrollBarTracker([](HWND hwnd, POINT pt) {
        trackedWindow = hwnd;
        tracked = pt;
    });
    RECT wr;
    GetWindowRect(s.child, &wr);
    // With the window rectangle at (120, 120) - (180, 160), this point is (120, 130) on the left
    // border and the next one (175, 140) on the vertical bar. The casts are needed because int16_t
    // plus int gives int, which braces refuse to narrow.
    const POINT border{wr.left, static_cast<int16_t>(wr.top + 10)};
    const POINT bar{static_cast<int16_t>(wr.right - 5), static_cast<int16_t>(wr.top + 20)};
    s.desk.display().mouseDown(border);
    s.desk.display().mouseUp(border);
    s.desk.display().mouseDown(bar);
    s.desk.display().mouseUp(bar);
    s.desk.pump();
    const auto downs = s.log.only({WM_NCLBUTTONDOWN});
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].wParam, HTBORDER);
    EXPECT_EQ(pointOf(downs[0].lParam).x, border.x);
    EXPECT_EQ(pointOf(downs[0].lParam).y, border.y);
    EXPECT_EQ(downs[1].wParam, HTVSCROLL);
    EXPECT_EQ(s.log.count(s.child, WM_NCLBUTTONUP), 2);
    EXPECT_EQ(s.log.count(s.child, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(trackedWindow, s.child) << "DefWindowProc hands a press on the bar to its tracker";
    EXPECT_EQ(tracked.x, bar.x);
    EXPECT_EQ(tracked.y, bar.y);
}

TEST(MouseInput, DoubleClicksNeedTheClassStyleAndTwoPressesCloseInTimeAndPlace) {
    struct Case {
        const char* name;
        bool dblclks;
        uint32_t gapMs;
        int16_t dx;
        int doubleClicks;
    };
    // Both limits are inclusive: 500 ms and 4 pixels still make a double click, while 501 ms or 5
    // pixels give two single presses.
    const Case cases[] = {
        {"quick and still", true, 100, 0, 1},
        {"at the time limit", true, 500, 4, 1},
        {"too slow", true, 501, 0, 0},
        {"too far", true, 100, 5, 0},
        {"class without CS_DBLCLKS", false, 100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDesktop desk;
        MessageLog log;
        HWND hwnd;
        if (c.dblclks) {
            hwnd = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
        } else {
            // A zeroed WNDCLASS has no CS_DBLCLKS in its style, which is all this case needs.
            // DefWindowProc as the procedure writes nothing to `log`.
            WNDCLASS wc{};
            wc.lpfnWndProc = DefWindowProc;
            wc.lpszClassName = "Plain";
            RegisterClass(&wc);
            hwnd =
                CreateWindow("Plain", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, 0, nullptr);
        }
        desk.pump();
        desk.display().mouseDown({50, 50});
        desk.display().mouseUp({50, 50});
        // The clock moves only here, so the gap between the two presses is exactly `gapMs`.
        desk.display().advance(c.gapMs);
        desk.display().mouseDown({static_cast<int16_t>(50 + c.dx), 50});
        desk.display().mouseUp({static_cast<int16_t>(50 + c.dx), 50});
        int doubles = 0;
        int downs = 0;
        MSG msg;
        // Messages are counted as they leave the queue, not from the log, because the "Plain"
        // window does not log.
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            doubles += msg.message == WM_LBUTTONDBLCLK;
            downs += msg.message == WM_LBUTTONDOWN;
            DispatchMessage(&msg);
        }
        EXPECT_EQ(doubles, c.doubleClicks);
        // A double click replaces the second WM_LBUTTONDOWN and does not come on top of it: one
        // double click leaves one plain press, none leaves two.
        EXPECT_EQ(downs, 2 - c.doubleClicks);
        (void)hwnd;
    }
}

TEST(MouseInput, APressOnAnInactiveWindowActivatesItFirst) {
    Scene s;
    MessageLog otherLog;
    // The later window becomes the active one. Its separate log keeps its own WM_ACTIVATE out of
    // the two messages counted below.
    HWND other = createLogWindow(otherLog, WS_POPUP | WS_VISIBLE, {400, 100, 500, 200});
    s.desk.pump();
    ASSERT_EQ(GetActiveWindow(), other);
    s.log.clear();
    s.ui.click(s.child);
    EXPECT_EQ(GetActiveWindow(), s.top);
    const auto seen = s.log.only({WM_ACTIVATE, WM_LBUTTONDOWN});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].message, WM_ACTIVATE);
    EXPECT_EQ(seen[0].wParam, WA_CLICKACTIVE);
    EXPECT_EQ(seen[1].message, WM_LBUTTONDOWN);
    EXPECT_EQ(s.desk.display().focusWindow(), s.desk.system().nativeWindowOf(s.top))
        << "the desktop is told";
}

TEST(KeyInput, KeysBecomeKeyMessagesAndTranslateMessagePostsTheirCharacters) {
    Scene s;
    SetFocus(s.child);
    s.log.clear();
    s.desk.display().keyDown('A', display::ModShift);
    // A second press with no release between them sets bit 30, the previous key state, in lParam.
    s.desk.display().keyDown('A', display::ModShift); // auto-repeat
    s.desk.display().keyUp('A', display::ModShift);
    s.desk.display().keyDown(VK_LEFT);
    s.desk.display().keyUp(VK_LEFT);
    s.desk.display().keyDownWithChar(0, 0xE9); // a character without a key
    s.desk.pump();
    const auto keys = s.log.only({WM_KEYDOWN, WM_KEYUP, WM_CHAR});
    struct Expected {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    // Bits 16-23 carry the key's scan code ('A' is 0x1E), bit 24 the extended keys (the grey
    // arrows, 0x4B with E0 for Left); the character comes with the key message's lParam.
    constexpr LPARAM kScanA = 0x1E << 16;
    constexpr LPARAM kScanLeft = (0x4B << 16) | (LPARAM{1} << 24);
    // Each WM_CHAR stands right behind its key message, since TranslateMessage posts it and posted
    // messages are taken before waiting input. As an example, the repeated 'A' has lParam 1 |
    // 0x1E0000 | 0x40000000 = 0x401E0001. The arrow has no character, and the last event has no
    // key message.
    const Expected expected[] = {
        {WM_KEYDOWN, 'A', 1 | kScanA},
        {WM_CHAR, 'A', 1 | kScanA},
        {WM_KEYDOWN, 'A', 1 | kScanA | (LPARAM{1} << 30)},
        {WM_CHAR, 'A', 1 | kScanA | (LPARAM{1} << 30)},
        {WM_KEYUP, 'A', 1 | kScanA | (LPARAM{1} << 30) | (LPARAM{1} << 31)},
        {WM_KEYDOWN, VK_LEFT, 1 | kScanLeft},
        {WM_KEYUP, VK_LEFT, 1 | kScanLeft | (LPARAM{1} << 30) | (LPARAM{1} << 31)},
        {WM_CHAR, 0xE9, 1},
    };
    ASSERT_EQ(keys.size(), std::size(expected));
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(keys[i].hwnd, s.child);
        EXPECT_EQ(keys[i].message, expected[i].message);
        EXPECT_EQ(keys[i].wParam, expected[i].wParam);
        // Only the low 32 bits are defined for key messages, so the mask keeps anything above bit
        // 31 out of the comparison.
        EXPECT_EQ(keys[i].lParam & 0xFFFFFFFF, expected[i].lParam);
    }
}

TEST(KeyInput, WmCharFollowsTheDesktopsLayoutForKeysAndTheUsLayoutForPostedKeys) {
    struct Case {
        const char* name;
        std::function<void(TestDesktop&, HWND)> press;
        std::vector<WPARAM> chars; // the WM_CHARs the window gets
    };
    // Builds a key event that brings its own character, as a desktop with another layout would.
    // The posted cases below carry only a virtual key and scan code, so their character has to be
    // worked out from the US layout and the key state.
    const auto real = [](uint16_t vk, uint8_t scan, uint8_t ch, uint8_t modifiers) {
        return [=](TestDesktop& desk, HWND) {
            display::InputEvent e;
            e.type = display::EventType::KeyDown;
            e.vk = vk;
            e.scanCode = scan;
            e.ch = ch;
            e.modifiers = modifiers;
            desk.display().postEvent(e);
        };
    };
    const Case cases[] = {
        // A French layout: the 2 key types 0xE9 and the key at Q's place types 'a'; after a
        // dead key the desktop composes the accented letter.
        {"a French 2", real('2', 0x03, 0xE9, 0), {0xE9}},
        {"a French A with Shift", real('A', 0x10, 'A', display::ModShift), {'A'}},
        {"a composed letter", real('E', 0x12, 0xE9, 0), {0xE9}},
        {"a key that types nothing here", real('Q', 0x10, 0, 0), {}},
        {"a posted A, no Shift",
         [](TestDesktop&, HWND h) { PostMessage(h, WM_KEYDOWN, 'A', 0x001E0001); },
         {'a'}},
        {"a posted 2 with Shift held",
         [](TestDesktop& desk, HWND h) {
             desk.display().keyDown(VK_SHIFT, display::ModShift);
             // Shift must be processed before the key is posted. Left waiting, it would be
             // overtaken by the posted message, and '2' would be translated with Shift still up.
             desk.pump();
             PostMessage(h, WM_KEYDOWN, '2', 0x00030001);
         },
         {'@'}},
        {"a posted letter with Caps Lock on",
         [](TestDesktop& desk, HWND h) {
             // A full press and release switches the Caps Lock toggle on. It is pumped before the
             // post for the same reason as Shift above.
             desk.display().keyDown(VK_CAPITAL);
             desk.display().keyUp(VK_CAPITAL);
             desk.pump();
             PostMessage(h, WM_KEYDOWN, 'B', 0x00300001);
         },
         {'B'}},
        {"a posted arrow",
         [](TestDesktop&, HWND h) { PostMessage(h, WM_KEYDOWN, VK_LEFT, 0x014B0001); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        SetFocus(s.child);
        s.desk.pump();
        c.press(s.desk, s.child);
        // What `press` queued last is still waiting at this point, so clearing drops only messages
        // from its own pumps. The next pump delivers the key under test.
        s.log.clear();
        s.desk.pump();
        std::vector<WPARAM> chars;
        for (const LoggedMessage& m : s.log.only({WM_CHAR})) chars.push_back(m.wParam);
        EXPECT_EQ(chars, c.chars);
    }
}

TEST(KeyInput, KeyStateFollowsTheModifiersOfEachEvent) {
    Scene s;
    int16_t shiftDuringKey = 0;
    s.log.setHandler([&](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        // The state is read while the key is being handled, because by the end of the pump Shift
        // is up again. GetKeyState sets the high bit for a key that is down, which makes the
        // int16_t negative.
        if (msg == WM_KEYDOWN && wParam == 'X') shiftDuringKey = GetKeyState(VK_SHIFT);
        return std::nullopt;
    });
    s.desk.display().keyDown(VK_SHIFT, display::ModShift);
    s.desk.display().keyDown('X', display::ModShift);
    s.desk.display().keyUp('X', display::ModShift);
    s.desk.display().keyUp(VK_SHIFT, 0);
    s.desk.pump();
    EXPECT_LT(shiftDuringKey, 0);
    // Not negative means up. Zero is not demanded, as the low bit may hold the key's toggle state.
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);
    // Key codes outside the 0 to 255 table, on either side, answer 0.
    EXPECT_EQ(GetKeyState(-1), 0);
    EXPECT_EQ(GetKeyState(0x1000), 0);
}

TEST(KeyInput, WithoutAFocusKeysGoToTheActiveWindow) {
    Scene s;
    SetFocus(0);
    s.ui.pressKey('Q');
    EXPECT_EQ(s.log.count(s.top, WM_KEYDOWN), 1);
    EXPECT_EQ(s.log.count(s.top, WM_CHAR), 1);
}

TEST(KeyInput, AltF4ClosesTheTopLevelWindowThroughScCloseAndWmClose) {
    Scene s;
    SetFocus(s.child);
    s.log.clear();
    s.desk.display().keyDown(VK_MENU, display::ModAlt);
    s.desk.display().keyDown(VK_F4, display::ModAlt);
    s.desk.display().keyUp(VK_F4, display::ModAlt);
    s.desk.display().keyUp(VK_MENU, 0);
    s.desk.pump();
    const auto seen = s.log.only({WM_SYSKEYDOWN, WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY});
    // At least five, because destroying `top` also destroys the child, which brings a WM_DESTROY
    // of its own. Only the first five have a fixed place here.
    ASSERT_GE(seen.size(), 5u);
    EXPECT_EQ(seen[0].message, WM_SYSKEYDOWN);
    EXPECT_EQ(seen[0].wParam, VK_MENU);
    EXPECT_EQ(seen[1].message, WM_SYSKEYDOWN);
    EXPECT_EQ(seen[1].wParam, VK_F4);
    EXPECT_EQ(seen[1].hwnd, s.child);
    EXPECT_NE(seen[1].lParam & (LPARAM{1} << 29), 0) << "the context bit says Alt is down";
    EXPECT_EQ(seen[2].message, WM_SYSCOMMAND);
    // The key went to the focused child, but the close command goes to the top-level window above
    // it.
    EXPECT_EQ(seen[2].hwnd, s.top);
    EXPECT_EQ(seen[2].wParam, SC_CLOSE);
    EXPECT_EQ(seen[3].message, WM_CLOSE);
    EXPECT_EQ(seen[4].message, WM_DESTROY);
    EXPECT_FALSE(IsWindow(s.top));
}

TEST(KeyInput, AltWithACharacterKeyGivesWmSysChar) {
    Scene s;
    SetFocus(s.child);
    s.log.clear();
    s.ui.pressKey('X', display::ModAlt);
    const auto seen = s.log.only({WM_SYSKEYDOWN, WM_SYSCHAR, WM_CHAR, WM_KEYDOWN});
    // Exactly two also proves that neither WM_KEYDOWN nor WM_CHAR came along. The character is a
    // small 'x' because Alt is held without Shift.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].message, WM_SYSKEYDOWN);
    EXPECT_EQ(seen[1].message, WM_SYSCHAR);
    EXPECT_EQ(seen[1].wParam, 'x');
}

TEST(DesktopEvents, CloseAndQuitArriveAsScCloseOfTheRightWindow) {
    TestDesktop desk;
    MessageLog log;
    HWND main = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    // For a popup the parent argument names its owner, so `box` is a top-level window that is
    // destroyed along with `main`.
    HWND box = createLogWindow(log, WS_POPUP | WS_VISIBLE, {200, 0, 300, 100}, main);
    HWND other = createLogWindow(log, WS_POPUP | WS_VISIBLE, {400, 0, 500, 100});
    desk.pump();
    log.clear();
    desk.display().close(desk.system().nativeWindowOf(other));
    desk.pump();
    EXPECT_EQ(log.count(other, WM_SYSCOMMAND), 1);
    EXPECT_FALSE(IsWindow(other));

    // Unlike close(), quit() names no window, so the receiver has to be chosen. `other` is already
    // gone, and `main` is older than `box`.
    desk.display().quit();
    desk.pump();
    const auto last = log.last(main, WM_SYSCOMMAND);
    ASSERT_TRUE(last.has_value()) << "the oldest top-level window is the program's main window";
    EXPECT_EQ(last->wParam, SC_CLOSE);
    EXPECT_FALSE(IsWindow(main));
    EXPECT_FALSE(IsWindow(box)) << "the windows it owned went with it";
}

TEST(MouseInput, MovesWaitingTogetherAreOneMoveToTheLatestPosition) {
    struct Case {
        const char* name;
        bool clickBetween; // a click splits the moves into two runs
        // The most moves the child may get: one for each run, plus one that the press may add, so
        // 2 + 1 = 3 with the click.
        int childMoves;
    };
    const Case cases[] = {{"a run of moves", false, 1}, {"two runs around a click", true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        // All queued before the window system looks: 1000 moves over the child.
        for (int i = 0; i < 1000; ++i)
            s.desk.display().mouseMove({static_cast<int16_t>(125 + i % 40), 125});
        if (c.clickBetween) {
            // The last move of the first run ended at x = 125 + 999 % 40 = 164, so this press at
            // (130, 130) lies away from it.
            s.desk.display().mouseDown({130, 130});
            s.desk.display().mouseUp({130, 130});
            for (int i = 0; i < 500; ++i)
                s.desk.display().mouseMove({static_cast<int16_t>(121 + i % 30), 122});
        }
        s.desk.pump();
        // A click keeps the runs apart; a press away from the last move may add a move of its
        // own to the point of the press.
        const int moves = s.log.count(s.child, WM_MOUSEMOVE);
        EXPECT_LE(moves, c.childMoves);
        // The lower bound shows that the runs were not merged across the click, which would put a
        // move on the wrong side of the press.
        EXPECT_GE(moves, c.clickBetween ? 2 : 1);
        const auto last = s.log.last(s.child, WM_MOUSEMOVE);
        ASSERT_TRUE(last.has_value());
        // Screen x less the child's origin of 120: with the click 121 + 19 - 120 = 20, without it
        // 125 + 39 - 120 = 44. An earlier position from the run would give another x, so this
        // proves that the latest one won.
        const int expectedX = c.clickBetween ? 121 + 499 % 30 - 120 : 125 + 999 % 40 - 120;
        const int expectedY = c.clickBetween ? 2 : 5;
        EXPECT_EQ(pointOf(last->lParam).x, expectedX);
        EXPECT_EQ(pointOf(last->lParam).y, expectedY);
    }
}
