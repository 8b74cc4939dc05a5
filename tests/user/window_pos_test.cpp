// window_pos_test.cpp: the messages of a change of a window's place, in their order.
#include <gtest/gtest.h>

#include <vector>

#include "message_log.h"
#include "test_desktop.h"

namespace {

// Reduces a log to the ids of the five messages about place and size, in log order, so painting or
// activation messages that arrive between them don't upset the comparison.
std::vector<UINT> placeMessages(const MessageLog& log) {
    std::vector<UINT> out;
    for (const LoggedMessage& m :
         log.only({WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE}))
        out.push_back(m.message);
    return out;
}

// Each case starts from a fresh child at {10, 10, 70, 50}, which is 60 by 40, and compares both
// the message sequence and the resulting rectangle.
TEST(WindowPos, ChangesOfPlaceSendTheirMessagesInTheDocumentedOrder) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        bool (*change)(HWND);
        std::vector<UINT> messages;
        RECT after; // in the parent's client coordinates
    };
    // The expected rectangles follow from position plus size: the first case gives 30 + 80 = 110
    // and 40 + 50 = 90. "moved only" passes the old size of 60 by 40, so neither WM_NCCALCSIZE nor
    // WM_SIZE is expected. "sized only" has its 0, 0 ignored through SWP_NOMOVE, so the corner
    // stays at 10, 10. Even a call that changes nothing still sends the CHANGING and CHANGED pair.
    const Case cases[] = {
        {"moved and sized",
         [](HWND h) { return SetWindowPos(h, 0, 30, 40, 80, 50, SWP_NOZORDER) != 0; },
         {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE},
         {30, 40, 110, 90}},
        {"moved only",
         [](HWND h) { return MoveWindow(h, 5, 6, 60, 40, TRUE) != 0; },
         {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE},
         {5, 6, 65, 46}},
        {"sized only",
         [](HWND h) { return SetWindowPos(h, 0, 0, 0, 20, 30, SWP_NOMOVE | SWP_NOZORDER) != 0; },
         {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE},
         {10, 10, 30, 40}},
        {"put where it is",
         [](HWND h) { return MoveWindow(h, 10, 10, 60, 40, TRUE) != 0; },
         {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED},
         {10, 10, 70, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDesktop desk;
        MessageLog log;
        const HWND parent = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
        const HWND child =
            createLogWindow(log, WS_CHILD | WS_VISIBLE | WS_BORDER, {10, 10, 70, 50}, parent, 1);
        // Creating the windows logs messages too; they must go before the change is measured.
        log.clear();
        EXPECT_TRUE(c.change(child));
        // Parent and child write to the same log, so the child's entries are copied out before the
        // order is compared.
        MessageLog only;
        for (const LoggedMessage& m : log.entries())
            if (m.hwnd == child) only.add(m.hwnd, m.message, m.wParam, m.lParam);
        EXPECT_EQ(placeMessages(only), c.messages);
        RECT rc{};
        // GetWindowRect answers in screen coordinates. They equal the parent's client coordinates
        // here because the parent is a popup at 0, 0 without a border.
        GetWindowRect(child, &rc);
        EXPECT_TRUE(EqualRect(&rc, &c.after));
    }
}

TEST(WindowPos, TheWindowMayChangeThePlaceAndTheDefaultProcessingReportsIt) {
    TestDesktop desk;
    MessageLog log;
    const HWND parent = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
    const HWND child =
        createLogWindow(log, WS_CHILD | WS_VISIBLE | WS_BORDER, {10, 10, 70, 50}, parent, 1);
    RECT calcNew{};
    RECT calcAnswer{};
    RECT calcOld{};
    // The handler captures this by reference, so setting it to false later changes how the same
    // handler treats WM_WINDOWPOSCHANGED.
    bool defaultChanged = true;
    log.setHandler([&](HWND h, UINT msg, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
        if (h != child) return std::nullopt;
        if (msg == WM_WINDOWPOSCHANGING) {
            // The structure is the one the move goes on with, so the new width reaches
            // WM_NCCALCSIZE and the final rectangle.
            reinterpret_cast<WINDOWPOS*>(lp)->cx = 100; // wider than asked
            return 0;
        }
        if (msg == WM_NCCALCSIZE) {
            auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lp);
            // On entry rgrc[0] is the proposed window rectangle and rgrc[1] the old one.
            // DefWindowProc overwrites rgrc[0] with the client rectangle, so the proposal has to
            // be copied before that call and the answer after it.
            calcNew = params->rgrc[0];
            calcOld = params->rgrc[1];
            DefWindowProc(h, msg, wp, lp);
            calcAnswer = params->rgrc[0];
            return 0;
        }
        if (msg == WM_WINDOWPOSCHANGED && !defaultChanged) return 0;
        return std::nullopt;
    });
    log.clear();
    MoveWindow(child, 20, 20, 50, 30, TRUE);
    RECT rc{};
    GetWindowRect(child, &rc);
    EXPECT_EQ(rc.right - rc.left, 100) << "the width the window chose";
    // The call asked for a width of 50, but the handler made it 100: 20 + 100 = 120 on the right
    // and 20 + 30 = 50 at the bottom. The border takes one pixel from each side, which leaves a
    // client width of 119 - 21 = 98.
    const RECT expectedNew{20, 20, 120, 50};
    const RECT expectedOld{10, 10, 70, 50};
    const RECT insideBorder{21, 21, 119, 49};
    EXPECT_TRUE(EqualRect(&calcNew, &expectedNew));
    EXPECT_TRUE(EqualRect(&calcOld, &expectedOld));
    EXPECT_TRUE(EqualRect(&calcAnswer, &insideBorder));
    const auto size = log.last(child, WM_SIZE);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(LOWORD(size->lParam), 98) << "the client width inside the border";

    // A window that keeps WM_WINDOWPOSCHANGED from the default processing gets no WM_SIZE
    // or WM_MOVE.
    defaultChanged = false;
    log.clear();
    // This changes both the position and the height, so the absence of WM_SIZE and WM_MOVE comes
    // from the withheld default processing and not from an unchanged place.
    MoveWindow(child, 0, 0, 40, 40, TRUE);
    EXPECT_EQ(log.count(child, WM_SIZE), 0);
    EXPECT_EQ(log.count(child, WM_MOVE), 0);
    EXPECT_EQ(log.count(child, WM_WINDOWPOSCHANGED), 1);
}

// A window procedure that answers WM_NCCALCSIZE itself: the client area keeps 3 pixels
// free on the left, 5 at the top, 7 on the right and 2 at the bottom.
RECT insetClient(RECT r) {
    r.left += 3;
    r.top += 5;
    r.right -= 7;
    r.bottom -= 2;
    return r;
}

TEST(WindowPos, TheClientAreaIsWhatTheWindowProcedureAnswers) {
    TestDesktop desk;
    MessageLog log;
    const HWND parent = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
    RECT created{};
    // The handler must be in place before the child is created, because creation already asks for
    // the client area. The child has no handle yet at that point, so the test is against the
    // parent.
    log.setHandler([&](HWND h, UINT msg, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
        if (h == parent) return std::nullopt;
        if (msg == WM_NCCALCSIZE) {
            // With a nonzero wParam, lParam points to NCCALCSIZE_PARAMS, otherwise to a single
            // RECT. Either way the rectangle to replace is the first one.
            RECT* r =
                wp ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lp)->rgrc : reinterpret_cast<RECT*>(lp);
            if (!wp) created = *r;
            *r = insetClient(*r);
            return 0;
        }
        if (msg == WM_NCPAINT) {
            // The frame it keeps is its own to paint: grey, the whole window.
            const HDC hdc = GetWindowDC(h);
            RECT whole{};
            GetWindowRect(h, &whole);
            // A window DC has its origin at the window's top left corner, so the screen rectangle
            // is shifted to start at 0, 0. The fill covers the client area as well, and the black
            // of WM_PAINT has to come after it.
            OffsetRect(&whole, static_cast<int16_t>(-whole.left), static_cast<int16_t>(-whole.top));
            FillRect(hdc, &whole, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
            ReleaseDC(h, hdc);
            return 0;
        }
        if (msg == WM_PAINT) {
            PAINTSTRUCT ps{};
            const HDC hdc = BeginPaint(h, &ps);
            RECT client{};
            GetClientRect(h, &client);
            FillRect(hdc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            EndPaint(h, &ps);
            return 0;
        }
        return std::nullopt;
    });
    const HWND child = createLogWindow(log, WS_CHILD | WS_VISIBLE, {10, 10, 70, 50}, parent, 1);
    const RECT asked{10, 10, 70, 50};
    EXPECT_TRUE(EqualRect(&created, &asked)) << "the window rectangle, in the parent's client";
    struct Expect {
        const char* when;
        RECT window; // in the parent's client coordinates
    };
    // The first round checks the messages left from creation, so the log isn't cleared before it;
    // the second moves and sizes the child first.
    for (const Expect& e : {Expect{"made", {10, 10, 70, 50}}, Expect{"sized", {20, 15, 100, 75}}}) {
        SCOPED_TRACE(e.when);
        if (e.window.left != 10) {
            log.clear();
            MoveWindow(child, 20, 15, 80, 60, TRUE);
        }
        // {10, 10, 70, 50} becomes {13, 15, 63, 48}, a client area of 50 by 33; {20, 15, 100, 75}
        // becomes {23, 20, 93, 73}, which is 70 by 53.
        const RECT client = insetClient(e.window);
        const int cx = client.right - client.left;
        const int cy = client.bottom - client.top;
        RECT rc{};
        GetClientRect(child, &rc);
        EXPECT_EQ(rc.right, cx);
        EXPECT_EQ(rc.bottom, cy);
        const auto size = log.last(child, WM_SIZE);
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(size->lParam, MAKELPARAM(cx, cy));
        const auto move = log.last(child, WM_MOVE);
        ASSERT_TRUE(move.has_value());
        EXPECT_EQ(move->lParam, MAKELPARAM(client.left, client.top)) << "the client origin";
        POINT origin{0, 0};
        MapWindowPoints(child, parent, &origin, 1);
        EXPECT_EQ(origin.x, client.left);
        EXPECT_EQ(origin.y, client.top);
        // What the window paints lies in the client area it answered, and its frame round
        // it gets WM_NCPAINT.
        desk.pump();
        const COLORREF black = RGB(0, 0, 0);
        const COLORREF grey = RGB(128, 128, 128);
        const auto at = [&](int x, int y) {
            return desk.pixel(parent, {static_cast<int16_t>(x), static_cast<int16_t>(y)});
        };
        // Right and bottom are exclusive: with a client right edge of 63, column 62 is the last
        // black one and column 63 is already frame.
        EXPECT_EQ(at(client.left, client.top), black);
        EXPECT_EQ(at(client.right - 1, client.bottom - 1), black);
        EXPECT_EQ(at(client.left - 1, client.top), grey);
        EXPECT_EQ(at(client.left, client.top - 1), grey);
        EXPECT_EQ(at(client.right, client.bottom - 1), grey);
        EXPECT_EQ(at(client.right - 1, client.bottom), grey);
        EXPECT_EQ(WindowFromPoint({static_cast<int16_t>(e.window.left + 1),
                                   static_cast<int16_t>(e.window.top + 1)}),
                  child)
            << "the frame it kept is still the window's";
    } // A scroll bar that comes changes the frame: the window is asked again, and its answer
    // stands.
    log.clear();
    SetScrollRange(child, SB_VERT, 0, 10, TRUE);
    EXPECT_EQ(log.count(child, WM_NCCALCSIZE), 1);
    RECT rc{};
    GetClientRect(child, &rc);
    // The window is 80 wide and the handler takes 3 + 7 = 10 from it. No width is lost to the
    // scroll bar, since the handler's answer leaves no room for one.
    EXPECT_EQ(rc.right, 80 - 10);
}

TEST(WindowPos, ThereIsNoTopmostBand) {
    TestDesktop desk;
    MessageLog log;
    const HWND parent = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
    const HWND a = createLogWindow(log, WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, parent, 1);
    const HWND b = createLogWindow(log, WS_CHILD | WS_VISIBLE, {10, 10, 60, 60}, parent, 2);
    // Created last, so it is the active window; a refused call on the parent must leave it so.
    const HWND other = createLogWindow(log, WS_POPUP | WS_VISIBLE, {300, 0, 400, 100});
    ASSERT_EQ(GetWindow(parent, GW_CHILD), a) << "the first child lies on top";
    for (const HWND after : {HWND_TOPMOST, HWND_NOTOPMOST}) {
        for (const HWND moved : {b, parent}) {
            log.clear();
            // Flags of 0 ask for move, size, z-order and activation together, so a partly
            // performed call would show in one of the checks below.
            EXPECT_FALSE(SetWindowPos(moved, after, 5, 5, 20, 20, 0));
            EXPECT_TRUE(log.entries().empty()) << "refused before anything is sent";
        }
    }
    EXPECT_EQ(GetWindow(parent, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetActiveWindow(), other);
    RECT rc{};
    GetWindowRect(b, &rc);
    const RECT unmoved{10, 10, 60, 60};
    EXPECT_TRUE(EqualRect(&rc, &unmoved));
    // Without a change of place in the z-order the special places are not looked at.
    EXPECT_TRUE(SetWindowPos(b, HWND_TOPMOST, 12, 12, 0, 0, SWP_NOZORDER | SWP_NOSIZE));
    GetWindowRect(b, &rc);
    EXPECT_EQ(rc.left, 12);
    // A window procedure that turns the place into HWND_TOPMOST is refused as well.
    log.setHandler([&](HWND h, UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (h == b && msg == WM_WINDOWPOSCHANGING)
            reinterpret_cast<WINDOWPOS*>(lp)->hwndInsertAfter = HWND_TOPMOST;
        return std::nullopt;
    });
    // HWND_TOP would be a valid request that lifts b above a. The handler swaps the place while
    // the call is under way, and a must still be the first child afterwards.
    EXPECT_FALSE(SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_EQ(GetWindow(parent, GW_CHILD), a);
}

} // namespace
