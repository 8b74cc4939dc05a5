// window_lifecycle_test.cpp: creation, destruction and handles that outlive their windows.
#include <gtest/gtest.h>

#include <set>

#include "message_log.h"
#include "test_desktop.h"

// Checks how windows come into being and go away, mostly through the order of the messages they
// receive. Each test gives a MessageLog to the windows it creates; a handler set on the log can
// watch a message or answer it, and the recorded entries are compared with the expected sequence
// afterwards. Clearing the log just before the step under test keeps earlier messages out of the
// comparison. Other tests check that handles stay dead after destruction and that a failed
// creation leaves nothing behind.
TEST(Creation, MessagesComeInOrderAndTheCreateStructCarriesTheParameters) {
    TestDesktop desk;
    MessageLog log;
    int parameter = 0;
    LPVOID seenParameter = nullptr;
    // Returning nullopt leaves the message to the usual handling, so this handler only watches; a
    // value would become the message's result.
    log.setHandler([&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg == WM_CREATE)
            seenParameter = reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams;
        return std::nullopt;
    });
    HWND top = createLogWindow(log, WS_POPUP, {10, 20, 110, 70}, 0, 0, "Title");
    ASSERT_NE(top, 0);
    EXPECT_EQ(seenParameter, &log);
    log.clear();
    HWND child = CreateWindow(registerLogWindowClass(), "", WS_CHILD | WS_VISIBLE, 5, 6, 30, 20,
                              top, 42, 0, &log);
    (void)parameter;
    std::vector<UINT> order;
    // The parent uses the same log and receives WM_PARENTNOTIFY meanwhile, so the entries are
    // filtered by window.
    for (const LoggedMessage& m : log.entries())
        if (m.hwnd == child) order.push_back(m.message);
    // WM_SHOWWINDOW ends the list because the child has WS_VISIBLE.
    const std::vector<UINT> expected = {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE,
                                        WM_SIZE,     WM_MOVE,       WM_SHOWWINDOW};
    EXPECT_EQ(order, expected);
    const auto calc = log.last(child, WM_NCCALCSIZE);
    ASSERT_TRUE(calc.has_value());
    EXPECT_EQ(calc->wParam, static_cast<WPARAM>(FALSE)) << "the creation form: one RECT";
    const auto notify = log.last(top, WM_PARENTNOTIFY);
    ASSERT_TRUE(notify.has_value());
    EXPECT_EQ(notify->wParam, WM_CREATE);
    // The notification packs the child's handle into the low word and its id into the high word,
    // which works because the handle fits in 16 bits.
    EXPECT_EQ(LOWORD(notify->lParam), child);
    EXPECT_EQ(HIWORD(notify->lParam), 42);
    EXPECT_EQ(GetDlgCtrlID(child), 42);
    EXPECT_EQ(GetDlgItem(top, 42), child);
    EXPECT_EQ(GetDlgItem(top, 43), 0);
}

TEST(Creation, ProceduresCanRefuseAndBadArgumentsFail) {
    TestDesktop desk;
    MessageLog log;
    HWND refused = 0;
    // CreateWindow will return 0, so the handler is the only place to learn the handle that the
    // checks below need.
    log.setHandler([&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_CREATE) {
            refused = hwnd;
            return -1;
        }
        return std::nullopt;
    });
    EXPECT_EQ(createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 10, 10}), 0);
    EXPECT_EQ(log.count(refused, WM_DESTROY), 1) << "WM_CREATE -1 destroys the window";
    EXPECT_EQ(log.count(refused, WM_NCDESTROY), 1);
    EXPECT_FALSE(IsWindow(refused));

    log.clear();
    // Refusing at WM_NCCREATE stops earlier than at WM_CREATE: the window never sees WM_CREATE,
    // but still gets WM_NCDESTROY to release what it may have set up.
    log.setHandler([&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_NCCREATE) {
            refused = hwnd;
            return FALSE;
        }
        return std::nullopt;
    });
    EXPECT_EQ(createLogWindow(log, WS_POPUP, {0, 0, 10, 10}), 0);
    EXPECT_EQ(log.count(refused, WM_CREATE), 0);
    EXPECT_EQ(log.count(refused, WM_NCDESTROY), 1);
    EXPECT_EQ(desk.display().windowCount(), 0) << "its native window went too";

    // Removes the handler first; it would refuse each new window and hide whether the bad
    // arguments are what fails.
    log.setHandler(nullptr);
    EXPECT_EQ(CreateWindow("NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(CreateWindow(registerLogWindowClass(), "", WS_CHILD, 0, 0, 1, 1, 0, 0, 0, &log), 0)
        << "a child needs a parent";
    // A parent that is not 0 has to be a real window, even for a popup, which may have none.
    EXPECT_EQ(CreateWindow(registerLogWindowClass(), "", WS_POPUP, 0, 0, 1, 1, 0xBEEF, 0, 0, &log),
              0);
}

TEST(Destruction, DestroyGoesParentFirstAndNcDestroyChildrenFirst) {
    TestDesktop desk;
    MessageLog log;
    HWND top = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
    HWND a = createLogWindow(log, WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, top, 1);
    HWND a1 = createLogWindow(log, WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, a, 11);
    HWND b = createLogWindow(log, WS_CHILD | WS_VISIBLE, {60, 0, 110, 50}, top, 2);
    // A popup's parent argument names its owner, so box is not a child of top but goes away with
    // it.
    HWND box = createLogWindow(log, WS_POPUP | WS_VISIBLE, {300, 0, 350, 50}, top);
    desk.pump();
    bool childrenAliveDuringDestroy = false;
    log.setHandler([&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Samples the children while top handles WM_DESTROY, the last moment at which a parent can
        // count on them all being there.
        if (msg == WM_DESTROY && hwnd == top)
            childrenAliveDuringDestroy = IsWindow(a) && IsWindow(a1) && IsWindow(b);
        return std::nullopt;
    });
    log.clear();
    EXPECT_TRUE(DestroyWindow(top));
    std::vector<std::pair<HWND, UINT>> order;
    for (const LoggedMessage& m : log.only({WM_DESTROY, WM_NCDESTROY}))
        order.emplace_back(m.hwnd, m.message);
    // WM_DESTROY walks down the tree, parent before child: top, a, a1, b. WM_NCDESTROY comes back
    // up, children first: a1, a, b, top. A parent's last message therefore arrives when its
    // children have already had theirs.
    const std::vector<std::pair<HWND, UINT>> expected = {
        {box, WM_DESTROY},  {box, WM_NCDESTROY}, // owned windows go first
        {top, WM_DESTROY},  {a, WM_DESTROY},     {a1, WM_DESTROY},  {b, WM_DESTROY},
        {a1, WM_NCDESTROY}, {a, WM_NCDESTROY},   {b, WM_NCDESTROY}, {top, WM_NCDESTROY},
    };
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(childrenAliveDuringDestroy);
    for (HWND hwnd : {top, a, a1, b, box}) EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(desk.display().windowCount(), 0);
    EXPECT_EQ(GetActiveWindow(), 0);
    EXPECT_EQ(GetFocus(), 0);
    EXPECT_FALSE(DestroyWindow(top)) << "twice is refused";
}

TEST(Destruction, AStaleHandleIsRefusedByEveryCall) {
    TestDesktop desk;
    MessageLog log;
    HWND parent = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
    // The list gets a vertical bar so that the scroll calls below fail because of the dead handle
    // and not for want of a bar.
    HWND gone = createLogWindow(log, WS_CHILD | WS_VISIBLE | WS_VSCROLL, {0, 0, 50, 50}, parent, 3);
    desk.pump();
    ASSERT_TRUE(DestroyWindow(gone));
    // One handle was valid once and the other never was; both must be treated alike.
    for (HWND bad : {gone, HWND(0xBEEF)}) {
        SCOPED_TRACE(bad);
        // The starting values are markers. A failing call must leave its output alone, so r.left
        // is still 1, p.x still 5 and lo still 9 afterwards.
        RECT r{1, 2, 3, 4};
        POINT p{5, 6};
        char text[8] = "x";
        PAINTSTRUCT ps;
        int16_t lo = 9;
        int16_t hi = 9;
        EXPECT_FALSE(IsWindow(bad));
        EXPECT_FALSE(GetWindowRect(bad, &r));
        EXPECT_FALSE(GetClientRect(bad, &r));
        EXPECT_FALSE(ScreenToClient(bad, &p));
        EXPECT_FALSE(ClientToScreen(bad, &p));
        EXPECT_EQ(r.left, 1);
        EXPECT_EQ(p.x, 5);
        EXPECT_FALSE(SetWindowText(bad, "y"));
        EXPECT_EQ(GetWindowText(bad, text, sizeof text), 0);
        EXPECT_EQ(GetWindowTextLength(bad), 0);
        EXPECT_EQ(SendMessage(bad, WM_GETTEXTLENGTH, 0, 0), 0);
        EXPECT_FALSE(PostMessage(bad, WM_USER, 0, 0));
        EXPECT_FALSE(ShowWindow(bad, SW_SHOW));
        EXPECT_FALSE(MoveWindow(bad, 0, 0, 10, 10, TRUE));
        EXPECT_FALSE(SetWindowPos(bad, 0, 0, 0, 1, 1, SWP_NOZORDER));
        EXPECT_FALSE(InvalidateRect(bad, nullptr, TRUE));
        EXPECT_FALSE(ValidateRect(bad, nullptr));
        EXPECT_FALSE(UpdateWindow(bad));
        EXPECT_EQ(BeginPaint(bad, &ps), 0);
        EXPECT_EQ(GetDC(bad), 0);
        EXPECT_EQ(GetWindowDC(bad), 0);
        EXPECT_EQ(SetFocus(bad), 0);
        EXPECT_EQ(SetActiveWindow(bad), 0);
        EXPECT_FALSE(EnableWindow(bad, FALSE));
        EXPECT_FALSE(IsWindowEnabled(bad));
        EXPECT_FALSE(IsWindowVisible(bad));
        EXPECT_EQ(GetParent(bad), 0);
        EXPECT_EQ(GetWindow(bad, GW_HWNDNEXT), 0);
        EXPECT_FALSE(IsChild(parent, bad));
        EXPECT_EQ(GetDlgCtrlID(bad), 0);
        EXPECT_EQ(GetDlgItem(bad, 3), 0);
        EXPECT_EQ(GetWindowLong(bad, GWL_STYLE), 0);
        EXPECT_EQ(SetWindowLongPtr(bad, GWLP_USERDATA, 1), 0);
        EXPECT_EQ(GetWindowLongPtr(bad, GWLP_WNDPROC), 0);
        EXPECT_EQ(GetClassName(bad, text, sizeof text), 0);
        EXPECT_FALSE(SetProp(bad, "p", 1));
        EXPECT_EQ(GetProp(bad, "p"), 0);
        EXPECT_EQ(SetTimer(bad, 1, 10, nullptr), 0);
        EXPECT_EQ(SetScrollPos(bad, SB_VERT, 1, TRUE), 0);
        EXPECT_FALSE(GetScrollRange(bad, SB_VERT, &lo, &hi));
        EXPECT_EQ(lo, 9);
        EXPECT_FALSE(ShowScrollBar(bad, SB_VERT, TRUE));
        EXPECT_FALSE(DestroyWindow(bad));
    }
    // The parent has dropped the child as well, so its id no longer finds anything.
    EXPECT_EQ(GetDlgItem(parent, 3), 0);
}

TEST(Destruction, HandlesAreNotSoonReused) {
    TestDesktop desk;
    MessageLog log;
    std::set<HWND> seen;
    // Each window is destroyed before the next is made, so reusing the first free handle would
    // return the same one at once. A stale handle kept by a program must not suddenly name a new
    // window.
    for (int i = 0; i < 500; ++i) {
        HWND hwnd = createLogWindow(log, WS_POPUP, {0, 0, 10, 10});
        ASSERT_NE(hwnd, 0);
        // insert() reports false in second when the handle is already in the set.
        EXPECT_TRUE(seen.insert(hwnd).second) << "handle " << hwnd << " came back";
        DestroyWindow(hwnd);
    }
}

TEST(Destruction, TheWindowSystemDestroysWhatIsLeftWithItsMessages) {
    // Declared outside the block so that it can still be read after the desktop is gone.
    MessageLog log;
    HWND top = 0;
    {
        TestDesktop desk;
        top = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 10, 10});
        createLogWindow(log, WS_CHILD | WS_VISIBLE, {0, 0, 5, 5}, top, 1);
        // Anything logged from here on comes from the desktop's destructor at the end of the
        // block.
        log.clear();
    }
    // Parent and child each get both messages, just as with DestroyWindow.
    EXPECT_EQ(log.only({WM_DESTROY}).size(), 2u);
    EXPECT_EQ(log.only({WM_NCDESTROY}).size(), 2u);
    EXPECT_FALSE(IsWindow(top)) << "no window system, no windows";
}

// A desktop that cannot make the native window (out of memory in its own library): the
// top-level window is not made, and nothing of it is left; a child needs no native window.
TEST(Creation, ATopLevelWindowTheDesktopCannotShowIsNotMade) {
    TestDesktop desk;
    MessageLog log;
    // A first window made the normal way shows that creation works before the display starts to
    // refuse, and serves as the child's parent later.
    const HWND top = createLogWindow(log, WS_POPUP, {10, 20, 110, 70}, 0, 0, "Shown");
    ASSERT_NE(top, 0);
    // Counted with one window present; the same number after the refusal means no native window
    // was left over.
    const size_t windows = desk.display().windowsInZOrder().size();
    desk.display().refuseNewWindows(true);
    EXPECT_EQ(createLogWindow(log, WS_POPUP, {10, 20, 110, 70}, 0, 0, "Refused"), 0);
    // The title is unique to the refused window, so finding it would mean a half-made window is
    // still in the list.
    EXPECT_EQ(FindWindow(nullptr, "Refused"), 0);
    EXPECT_EQ(desk.display().windowsInZOrder().size(), windows);
    // The child is drawn inside its parent's native window, so the display is not asked for a new
    // one.
    EXPECT_NE(CreateWindow(registerLogWindowClass(), "", WS_CHILD | WS_VISIBLE, 5, 6, 30, 20, top,
                           42, 0, &log),
              0);
    // Creation works again once the display agrees, so the earlier failure left no lasting state.
    desk.display().refuseNewWindows(false);
    EXPECT_NE(createLogWindow(log, WS_POPUP, {10, 20, 110, 70}, 0, 0, "Shown again"), 0);
}
