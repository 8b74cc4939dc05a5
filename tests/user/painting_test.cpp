// painting_test.cpp: update regions, erasing, clipping, and what reaches the screen.
#include <gtest/gtest.h>

#include <cstring>

#include "message_log.h"
#include "test_desktop.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 160, 0);

// A handler that paints a window's whole client area, and far beyond it, in one colour.
MessageLog::Handler paintsIn(HWND target, COLORREF color) {
    return [target, color](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_PAINT || hwnd != target) return std::nullopt;
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        const RECT everywhere{-500, -500, 1000, 1000};
        HBRUSH brush = CreateSolidBrush(color);
        FillRect(hdc, &everywhere, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        return 0;
    };
}

TEST(Painting, InvalidatingAParentReachesTheChildrenUnderTheAreaUnlessItClipsThem) {
    struct Case {
        const char* name;
        DWORD parentStyle;
        RECT area; // in the parent's client coordinates
        BOOL erase;
        int parentPaints;
        int childPaints;
        int childErases;
    };
    // The child lies at (20, 20) - (60, 50) of the parent.
    const Case cases[] = {
        {"over the child, with erase", 0, {10, 10, 30, 30}, TRUE, 1, 1, 1},
        {"over the child, without erase", 0, {10, 10, 30, 30}, FALSE, 1, 1, 0},
        {"beside the child", 0, {70, 10, 90, 30}, TRUE, 1, 0, 0},
        {"wholly under the child", 0, {25, 25, 35, 35}, TRUE, 1, 1, 1},
        {"clipchildren, over the child", WS_CLIPCHILDREN, {10, 10, 30, 30}, TRUE, 1, 0, 0},
        {"clipchildren, wholly under the child", WS_CLIPCHILDREN, {25, 25, 35, 35}, TRUE, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDesktop desk;
        MessageLog log;
        HWND parent = createLogWindow(log, WS_POPUP | WS_VISIBLE | c.parentStyle, {0, 0, 200, 100});
        HWND child = createLogWindow(log, WS_CHILD | WS_VISIBLE, {20, 20, 60, 50}, parent, 1);
        desk.pump();
        log.clear();
        InvalidateRect(parent, &c.area, c.erase);
        desk.pump();
        EXPECT_EQ(log.count(parent, WM_PAINT), c.parentPaints);
        EXPECT_EQ(log.count(child, WM_PAINT), c.childPaints);
        EXPECT_EQ(log.count(child, WM_ERASEBKGND), c.childErases);
        if (c.childPaints) {
            const auto paints = log.only({WM_PAINT});
            EXPECT_EQ(paints.front().hwnd, parent) << "the parent paints before its child";
        }
    }
}

TEST(Painting, InvalidatingAChildLeavesTheParentAlone) {
    TestDesktop desk;
    MessageLog log;
    HWND parent = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
    HWND child = createLogWindow(log, WS_CHILD | WS_VISIBLE, {20, 20, 60, 50}, parent, 1);
    desk.pump();
    log.clear();
    InvalidateRect(child, nullptr, TRUE);
    desk.pump();
    EXPECT_EQ(log.count(parent, WM_PAINT), 0);
    EXPECT_EQ(log.count(child, WM_PAINT), 1);
}

TEST(Painting, UpdateRectAccumulatesAndBeginPaintReportsAndValidatesIt) {
    TestDesktop desk;
    MessageLog log;
    HWND hwnd = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
    desk.pump();
    RECT r;
    EXPECT_FALSE(GetUpdateRect(hwnd, &r, FALSE));
    const RECT a{10, 10, 20, 20};
    const RECT b{50, 30, 60, 300}; // reaches below the client area: cut to it
    InvalidateRect(hwnd, &a, FALSE);
    InvalidateRect(hwnd, &b, FALSE);
    EXPECT_TRUE(GetUpdateRect(hwnd, &r, FALSE));
    const RECT expected{10, 10, 60, 100};
    EXPECT_TRUE(EqualRect(&r, &expected));

    // The background is erased when any invalidation asked for it; an erase answered 0
    // leaves fErase set for the program.
    log.setHandler([](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_ERASEBKGND) return 0;
        return std::nullopt;
    });
    const RECT c{0, 0, 5, 5};
    InvalidateRect(hwnd, &c, TRUE);
    log.clear();
    PAINTSTRUCT ps;
    ASSERT_NE(BeginPaint(hwnd, &ps), 0);
    const RECT all{0, 0, 60, 100};
    EXPECT_TRUE(EqualRect(&ps.rcPaint, &all));
    EXPECT_TRUE(ps.fErase);
    EXPECT_EQ(log.count(hwnd, WM_ERASEBKGND), 1);
    EXPECT_FALSE(GetUpdateRect(hwnd, &r, FALSE)) << "BeginPaint validates";
    EXPECT_TRUE(EndPaint(hwnd, &ps));
    EXPECT_FALSE(EndPaint(hwnd, &ps)) << "the DC is released once";

    // ValidateRect takes away what it covers of a side.
    InvalidateRect(hwnd, &all, FALSE);
    const RECT left{0, 0, 30, 100};
    ValidateRect(hwnd, &left);
    GetUpdateRect(hwnd, &r, FALSE);
    const RECT rest{30, 0, 60, 100};
    EXPECT_TRUE(EqualRect(&r, &rest));
}

TEST(Painting, AChildDrawsOnlyInsideItsClientAreaAndItsAncestorsClientAreas) {
    TestDesktop desk;
    MessageLog log;
    HWND top = createLogWindow(log, WS_POPUP | WS_VISIBLE, {100, 100, 300, 220});
    HWND child = createLogWindow(log, WS_CHILD | WS_VISIBLE | WS_BORDER, {10, 10, 110, 70}, top, 1);
    // The grandchild sticks out of its parent's client area on the right and at the bottom.
    HWND grandchild = createLogWindow(log, WS_CHILD | WS_VISIBLE, {60, 30, 160, 130}, child, 2);
    MessageLog::Handler red = paintsIn(child, kRed);
    MessageLog::Handler green = paintsIn(grandchild, kGreen);
    log.setHandler([&](HWND h, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
        if (h == child) return red(h, m, w, l);
        if (h == grandchild) return green(h, m, w, l);
        return std::nullopt;
    });
    InvalidateRect(top, nullptr, TRUE);
    desk.pump();

    // The child's border is its own, its client area (11, 11) - (109, 69) of the top window.
    EXPECT_EQ(desk.pixel(top, {5, 5}), kWhite);
    EXPECT_EQ(desk.pixel(top, {10, 10}), kBlack);
    EXPECT_EQ(desk.pixel(top, {109, 40}), kBlack);
    EXPECT_EQ(desk.pixel(top, {11, 11}), kRed);
    EXPECT_EQ(desk.pixel(top, {108, 68}), kGreen);
    EXPECT_EQ(desk.pixel(top, {72, 42}), kGreen);
    EXPECT_EQ(desk.pixel(top, {70, 40}), kRed);
    EXPECT_EQ(desk.pixel(top, {70, 11}), kRed);
    EXPECT_EQ(desk.pixel(top, {110, 68}), kWhite) << "the grandchild is cut at its parent";
    EXPECT_EQ(desk.pixel(top, {108, 69}), kBlack) << "nor does it paint over the border";
    EXPECT_EQ(desk.pixel(top, {108, 71}), kWhite);
}

TEST(Painting, EraseBackgroundUsesTheClassBrush) {
    struct Case {
        const char* name;
        bool colorIndex; // COLOR_xxx + 1 rather than a brush
        bool noBrush;
    };
    const Case cases[] = {
        {"a brush", false, false}, {"a colour index + 1", true, false}, {"no brush", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDesktop desk;
        HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "Backdrop";
        wc.hbrBackground = c.noBrush      ? HBRUSH(0)
                           : c.colorIndex ? static_cast<HBRUSH>(COLOR_BTNSHADOW + 1)
                                          : brush;
        ASSERT_NE(RegisterClass(&wc), 0);
        HWND hwnd =
            CreateWindow("backdrop", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, 0, 0, 0, nullptr);
        ASSERT_NE(hwnd, 0);
        HDC hdc = GetDC(hwnd);
        const LRESULT erased = SendMessage(hwnd, WM_ERASEBKGND, hdc, 0);
        ReleaseDC(hwnd, hdc);
        desk.pump();
        const COLORREF expected = c.noBrush      ? kWhite
                                  : c.colorIndex ? GetSysColor(COLOR_BTNSHADOW)
                                                 : RGB(10, 20, 30);
        EXPECT_EQ(erased, c.noBrush ? 0 : 1);
        EXPECT_EQ(desk.pixel(hwnd, {20, 15}), expected);
        DestroyWindow(hwnd);
        DeleteObject(brush);
    }
}

TEST(Painting, HiddenWindowsAreNeverPainted) {
    TestDesktop desk;
    MessageLog log;
    HWND top = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
    HWND hidden = createLogWindow(log, WS_CHILD, {10, 10, 50, 50}, top, 1);
    HWND insideHidden = createLogWindow(log, WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, hidden, 2);
    HWND hiddenTop = createLogWindow(log, WS_POPUP, {300, 0, 350, 50});
    log.setHandler(paintsIn(hidden, kRed));
    InvalidateRect(top, nullptr, TRUE);
    InvalidateRect(hidden, nullptr, TRUE);
    InvalidateRect(insideHidden, nullptr, TRUE);
    InvalidateRect(hiddenTop, nullptr, TRUE);
    desk.pump();
    EXPECT_EQ(log.count(hidden, WM_PAINT), 0);
    EXPECT_EQ(log.count(insideHidden, WM_PAINT), 0);
    EXPECT_EQ(log.count(hiddenTop, WM_PAINT), 0);
    EXPECT_EQ(desk.pixel(top, {20, 20}), kWhite);
    EXPECT_FALSE(IsWindowVisible(insideHidden));
}

TEST(Painting, AChildThatGoesOrMovesLeavesItsParentToRepaintTheArea) {
    TestDesktop desk;
    MessageLog log;
    HWND top = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
    HWND child = createLogWindow(log, WS_CHILD | WS_VISIBLE, {10, 10, 50, 50}, top, 1);
    log.setHandler(paintsIn(child, kRed));
    desk.pump();
    EXPECT_EQ(desk.pixel(top, {20, 20}), kRed);

    // Moved without repainting: nothing is redrawn, the old picture stays.
    log.clear();
    MoveWindow(child, 100, 10, 40, 40, FALSE);
    desk.pump();
    EXPECT_EQ(log.only({WM_PAINT}).size(), 0u);
    EXPECT_EQ(desk.pixel(top, {20, 20}), kRed);

    MoveWindow(child, 10, 10, 40, 40, FALSE); // back where its pixels are
    MoveWindow(child, 100, 10, 40, 40, TRUE);
    desk.pump();
    EXPECT_EQ(desk.pixel(top, {20, 20}), kWhite) << "the parent repainted the uncovered area";
    EXPECT_EQ(desk.pixel(top, {110, 20}), kRed);

    ShowWindow(child, SW_HIDE);
    desk.pump();
    EXPECT_EQ(desk.pixel(top, {110, 20}), kWhite);
    ShowWindow(child, SW_SHOW);
    desk.pump();
    EXPECT_EQ(desk.pixel(top, {110, 20}), kRed);
}

TEST(Painting, DrawingThroughGetDcShowsOnceTheQueueRunsDry) {
    TestDesktop desk;
    MessageLog log;
    HWND top = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    desk.pump();
    HDC hdc = GetDC(top);
    ASSERT_NE(hdc, 0);
    const RECT r{0, 0, 10, 10};
    FillRect(hdc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(ReleaseDC(top, hdc), 1);
    EXPECT_EQ(ReleaseDC(top, hdc), 0);
    EXPECT_EQ(desk.pixel(top, {5, 5}), kWhite) << "not presented yet";
    desk.pump();
    EXPECT_EQ(desk.pixel(top, {5, 5}), kBlack);

    // The screen DC measures but draws nowhere.
    HDC screen = GetDC(0);
    ASSERT_NE(screen, 0);
    EXPECT_EQ(LOWORD(GetTextExtent(screen, "OK", 2)), 19);
    EXPECT_EQ(ReleaseDC(0, screen), 1);
}

TEST(Painting, UpdateWindowPaintsAtOnceParentThenChildren) {
    TestDesktop desk;
    MessageLog log;
    HWND top = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND child = createLogWindow(log, WS_CHILD | WS_VISIBLE, {10, 10, 50, 50}, top, 1);
    desk.pump();
    log.clear();
    InvalidateRect(top, nullptr, TRUE);
    EXPECT_TRUE(UpdateWindow(top));
    const auto paints = log.only({WM_PAINT});
    ASSERT_EQ(paints.size(), 2u);
    EXPECT_EQ(paints[0].hwnd, top);
    EXPECT_EQ(paints[1].hwnd, child);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, 0, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    EXPECT_FALSE(UpdateWindow(0xBEEF));
}

TEST(Painting, AParentThatPaintsOverAChildGetsTheChildsBorderAndBarRepainted) {
    TestDesktop desk;
    MessageLog log;
    HWND top = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 300, 200});
    HWND list = createLogWindow(log, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL,
                                {20, 20, 180, 150}, top, 101);
    // The parent does not clip its children and paints everything red, over the list too.
    log.setHandler(paintsIn(top, kRed));
    desk.pump();
    log.clear();
    InvalidateRect(top, nullptr, FALSE);
    desk.pump();
    EXPECT_EQ(log.count(list, WM_NCPAINT), 1);
    EXPECT_EQ(desk.pixel(top, {10, 10}), kRed);
    EXPECT_EQ(desk.windowPixel(list, {0, 50}), kBlack) << "the border is back";
    EXPECT_EQ(desk.windowPixel(list, {143, 50}), kBlack) << "and the bar's outline";
    EXPECT_EQ(desk.windowPixel(list, {151, 6}), kBlack) << "and its arrow";
    EXPECT_EQ(desk.pixel(list, {50, 50}), kRed) << "the client area was not asked to erase";

    // Invalidating only the client area leaves the non-client area alone.
    log.clear();
    InvalidateRect(list, nullptr, TRUE);
    desk.pump();
    EXPECT_EQ(log.count(list, WM_NCPAINT), 0);
    EXPECT_EQ(desk.pixel(list, {50, 50}), kWhite);
}

TEST(Painting, SetRedrawFalseStopsPaintingUntilItIsSwitchedBackOn) {
    TestDesktop desk;
    MessageLog log;
    HWND top = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND child = createLogWindow(log, WS_CHILD | WS_VISIBLE, {10, 10, 50, 50}, top, 1);
    desk.pump();
    log.clear();
    SendMessage(child, WM_SETREDRAW, FALSE, 0);
    InvalidateRect(child, nullptr, TRUE);
    desk.pump();
    EXPECT_EQ(log.count(child, WM_PAINT), 0);
    EXPECT_EQ(log.count(child, WM_SHOWWINDOW), 0) << "nothing was hidden";
    SendMessage(child, WM_SETREDRAW, TRUE, 0);
    desk.pump();
    EXPECT_EQ(log.count(child, WM_PAINT), 1) << "what was invalidated meanwhile paints now";
}

// A paint that cannot begin (a stale handle) hands back an empty record, so the EndPaint
// that follows releases nothing instead of whatever the caller's record held.
TEST(Painting, APaintThatCannotBeginLeavesAnEmptyRecordForEndPaint) {
    TestDesktop desk;
    const HWND hwnd =
        CreateWindow("STATIC", "", WS_POPUP | WS_VISIBLE, 10, 10, 50, 40, 0, 0, 0, nullptr);
    ASSERT_NE(hwnd, 0);
    ASSERT_TRUE(DestroyWindow(hwnd));
    PAINTSTRUCT ps;
    std::memset(&ps, 0xA5, sizeof ps);
    EXPECT_EQ(BeginPaint(hwnd, &ps), 0);
    EXPECT_EQ(ps.hdc, 0);
    EXPECT_EQ(ps.rcPaint.right, 0);
    EXPECT_FALSE(EndPaint(hwnd, &ps));
}

} // namespace
