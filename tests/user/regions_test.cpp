// regions_test.cpp: update regions of any shape, RedrawWindow, and windows that clip their
// children and siblings, seen in the pixels they leave on the screen.
#include <gtest/gtest.h>

#include <vector>

#include "message_log.h"
#include "test_desktop.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kBlue = RGB(0, 0, 200);

// A handler that paints each window of the table in its colour, over all it can reach.
MessageLog::Handler paintEach(std::vector<std::pair<HWND, COLORREF>> windows) {
    return [windows](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_PAINT) return std::nullopt;
        for (const auto& [target, color] : windows) {
            if (hwnd != target) continue;
            PAINTSTRUCT ps;
            const HDC hdc = BeginPaint(hwnd, &ps);
            const RECT everywhere{-500, -500, 1000, 1000};
            const HBRUSH brush = CreateSolidBrush(color);
            FillRect(hdc, &everywhere, brush);
            DeleteObject(brush);
            EndPaint(hwnd, &ps);
            return 0;
        }
        return std::nullopt;
    };
}

void fillThroughGetDC(HWND hwnd, RECT r, COLORREF color) {
    const HDC hdc = GetDC(hwnd);
    const HBRUSH brush = CreateSolidBrush(color);
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
    ReleaseDC(hwnd, hdc);
}

bool inRect(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

TEST(UpdateRegions, TwoSmallInvalidationsRepaintOnlyThemselves) {
    TestDesktop desk;
    MessageLog log;
    const HWND hwnd = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
    desk.pump();
    // A block drawn outside any paint, between the two areas.
    const RECT block{80, 30, 120, 70};
    fillThroughGetDC(hwnd, block, kBlue);
    log.setHandler(paintEach({{hwnd, kRed}}));
    const RECT a{0, 0, 5, 5};
    const RECT b{195, 95, 200, 100};
    InvalidateRect(hwnd, &a, TRUE);
    InvalidateRect(hwnd, &b, TRUE);
    const HRGN update = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetUpdateRgn(hwnd, update, FALSE), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(update, 2, 2));
    EXPECT_TRUE(PtInRegion(update, 197, 97));
    EXPECT_FALSE(PtInRegion(update, 100, 50));
    RECT box{};
    EXPECT_TRUE(GetUpdateRect(hwnd, &box, FALSE));
    const RECT all{0, 0, 200, 100};
    EXPECT_TRUE(EqualRect(&box, &all)) << "the update rectangle is the region's box";
    DeleteObject(update);
    log.clear();
    desk.pump();
    EXPECT_EQ(log.count(hwnd, WM_PAINT), 1);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            const COLORREF expected = inRect(a, x, y) || inRect(b, x, y) ? kRed
                                      : inRect(block, x, y)              ? kBlue
                                                                         : kWhite;
            ASSERT_EQ(desk.pixel(hwnd, {static_cast<int16_t>(x), static_cast<int16_t>(y)}),
                      expected)
                << "at (" << x << ", " << y << ")";
        }
    }
}

TEST(UpdateRegions, ValidateAndRedrawWindowShapeTheRegion) {
    TestDesktop desk;
    MessageLog log;
    const HWND hwnd = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 100, 60});
    const HWND child = createLogWindow(log, WS_CHILD | WS_VISIBLE, {40, 20, 60, 40}, hwnd, 1);
    desk.pump();
    // A hole validated out of the middle leaves a ring to paint.
    InvalidateRect(hwnd, nullptr, FALSE);
    const HRGN hole = CreateRectRgn(10, 10, 90, 50);
    ValidateRgn(hwnd, hole);
    const HRGN update = CreateRectRgn(0, 0, 0, 0);
    const HRGN expected = CreateRectRgn(0, 0, 100, 60);
    CombineRgn(expected, expected, hole, RGN_DIFF);
    EXPECT_EQ(GetUpdateRgn(hwnd, update, FALSE), COMPLEXREGION);
    EXPECT_TRUE(EqualRgn(update, expected));
    ValidateRgn(hwnd, 0);
    EXPECT_EQ(GetUpdateRgn(hwnd, update, FALSE), NULLREGION);
    ValidateRect(child, nullptr);

    struct Case {
        const char* name;
        UINT flags;
        int parentPaints;
        int childPaints;
        int childErases;
    };
    const Case cases[] = {
        {"invalidate, children follow", RDW_INVALIDATE | RDW_UPDATENOW, 1, 1, 0},
        {"no children", RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW, 1, 0, 0},
        {"erase now, no paint yet", RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW, 0, 0, 1},
        {"invalidated, then validated", RDW_VALIDATE | RDW_UPDATENOW, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RECT area{30, 10, 70, 50};
        if (c.flags & RDW_VALIDATE) InvalidateRect(hwnd, &area, TRUE);
        log.clear();
        EXPECT_TRUE(RedrawWindow(hwnd, &area, 0, c.flags));
        EXPECT_EQ(log.count(hwnd, WM_PAINT), c.parentPaints);
        EXPECT_EQ(log.count(child, WM_PAINT), c.childPaints);
        EXPECT_EQ(log.count(child, WM_ERASEBKGND), c.childErases);
        desk.pump();
        ValidateRect(hwnd, nullptr);
        ValidateRect(child, nullptr);
    }
    EXPECT_FALSE(RedrawWindow(hwnd, nullptr, 0, RDW_INTERNALPAINT)) << "no internal paints";
    for (HRGN r : {hole, update, expected}) DeleteObject(r);
}

TEST(Clipping, AWindowNeverPaintsOverWhatItClips) {
    // The parent at (0, 0) - (200, 100); child A at (20, 20) - (100, 80) lies above child B
    // at (60, 40) - (160, 90). Each window paints all it can reach in its own colour.
    struct Case {
        const char* name;
        DWORD parentStyle;
        DWORD lowerStyle;
        HWND (*repaint)(HWND parent, HWND upper, HWND lower);
        POINT probe;       // parent client coordinates
        COLORREF expected; // after the repaint
        bool dcReaches;    // a DC of the repainted window draws at the probe
    };
    const auto parentOf = [](HWND p, HWND, HWND) { return p; };
    const auto lowerOf = [](HWND, HWND, HWND l) { return l; };
    const Case cases[] = {
        {"clipchildren parent over a child", WS_CLIPCHILDREN, 0, parentOf, {30, 30}, kGreen, false},
        {"clipchildren parent beside its children",
         WS_CLIPCHILDREN,
         0,
         parentOf,
         {5, 5},
         kRed,
         true},
        {"plain parent paints over, the child repaints", 0, 0, parentOf, {30, 30}, kGreen, true},
        {"clipsiblings child under its sibling",
         0,
         WS_CLIPSIBLINGS,
         lowerOf,
         {80, 60},
         kGreen,
         false},
        {"clipsiblings child where it shows", 0, WS_CLIPSIBLINGS, lowerOf, {150, 60}, kBlue, true},
        {"child without clipsiblings paints over", 0, 0, lowerOf, {80, 60}, kBlue, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDesktop desk;
        MessageLog log;
        const HWND parent =
            createLogWindow(log, WS_POPUP | WS_VISIBLE | c.parentStyle, {0, 0, 200, 100});
        const HWND upper =
            createLogWindow(log, WS_CHILD | WS_VISIBLE, {20, 20, 100, 80}, parent, 1);
        const HWND lower = createLogWindow(log, WS_CHILD | WS_VISIBLE | c.lowerStyle,
                                           {60, 40, 160, 90}, parent, 2);
        log.setHandler(paintEach({{parent, kRed}, {upper, kGreen}, {lower, kBlue}}));
        desk.pump();
        const HWND target = c.repaint(parent, upper, lower);
        InvalidateRect(target, nullptr, TRUE);
        desk.pump();
        EXPECT_EQ(desk.pixel(parent, c.probe), c.expected);
        // Drawing outside any paint is clipped the same way.
        fillThroughGetDC(target, RECT{-500, -500, 1000, 1000}, kWhite);
        desk.pump();
        EXPECT_EQ(desk.pixel(parent, c.probe) == kWhite, c.dcReaches)
            << "a DC from GetDC clips as the paint does";
    }
}

TEST(Clipping, AClipChildrenParentLeavesItsChildrenOutOfItsUpdateRegion) {
    TestDesktop desk;
    MessageLog log;
    const HWND parent =
        createLogWindow(log, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, {0, 0, 200, 100});
    createLogWindow(log, WS_CHILD | WS_VISIBLE, {20, 20, 100, 80}, parent, 1);
    desk.pump();
    InvalidateRect(parent, nullptr, TRUE);
    const HRGN update = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetUpdateRgn(parent, update, FALSE), COMPLEXREGION);
    const RECT child{20, 20, 100, 80};
    const RECT edge{19, 19, 21, 21};
    EXPECT_FALSE(RectInRegion(update, &child) && PtInRegion(update, 50, 50));
    EXPECT_TRUE(RectInRegion(update, &edge));
    DeleteObject(update);
}

TEST(Scrolling, ThePixelsMoveAndOnlyTheUncoveredStripIsInvalidated) {
    struct Case {
        const char* name;
        int16_t dx;
        int16_t dy;
        RECT uncovered;
    };
    const Case cases[] = {
        {"up", 0, -10, {0, 50, 100, 60}},
        {"down", 0, 7, {0, 0, 100, 7}},
        {"left", -30, 0, {70, 0, 100, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDesktop desk;
        MessageLog log;
        const HWND hwnd = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 100, 60});
        desk.pump();
        // A pattern whose every pixel tells where it came from.
        const HDC hdc = GetDC(hwnd);
        for (int16_t y = 0; y < 60; ++y)
            for (int16_t x = 0; x < 100; ++x) SetPixel(hdc, x, y, RGB(x * 2, y * 4, 77));
        ReleaseDC(hwnd, hdc);
        // A pending invalidation moves with the pixels it stands for.
        const RECT pending{40, 20, 50, 30};
        InvalidateRect(hwnd, &pending, FALSE);
        const HRGN uncovered = CreateRectRgn(0, 0, 0, 0);
        RECT box{};
        EXPECT_EQ(
            ScrollWindowEx(hwnd, c.dx, c.dy, nullptr, nullptr, uncovered, &box, SW_INVALIDATE),
            SIMPLEREGION);
        EXPECT_TRUE(EqualRect(&box, &c.uncovered));
        const HRGN expected = CreateRectRgnIndirect(&c.uncovered);
        const HRGN moved = CreateRectRgnIndirect(&pending);
        OffsetRgn(moved, c.dx, c.dy);
        CombineRgn(expected, expected, moved, RGN_OR);
        const HRGN update = CreateRectRgn(0, 0, 0, 0);
        GetUpdateRgn(hwnd, update, FALSE);
        EXPECT_TRUE(EqualRgn(update, expected)) << "the uncovered strip and the moved area";
        ValidateRect(hwnd, nullptr);
        desk.pump();
        for (int16_t y = 0; y < 60; ++y) {
            for (int16_t x = 0; x < 100; ++x) {
                if (inRect(c.uncovered, x, y)) continue;
                const int fromX = x - c.dx;
                const int fromY = y - c.dy;
                ASSERT_EQ(desk.pixel(hwnd, {x, y}), RGB(fromX * 2, fromY * 4, 77))
                    << "at (" << x << ", " << y << ")";
            }
        }
        for (HRGN r : {uncovered, expected, moved, update}) DeleteObject(r);
    }
}

TEST(Scrolling, ScrollWindowTakesTheChildrenAlongAndErasesWhatItUncovers) {
    TestDesktop desk;
    MessageLog log;
    const HWND parent = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 100, 60});
    const HWND child = createLogWindow(log, WS_CHILD | WS_VISIBLE, {10, 20, 30, 40}, parent, 1);
    desk.pump();
    log.clear();
    ScrollWindow(parent, 5, -10, nullptr, nullptr);
    RECT rc{};
    GetWindowRect(child, &rc);
    EXPECT_EQ(rc.left, 15);
    EXPECT_EQ(rc.top, 10);
    EXPECT_EQ(log.count(child, WM_MOVE), 1);
    desk.pump();
    EXPECT_EQ(log.count(parent, WM_ERASEBKGND), 1);
    // Only part of the client area: the child outside it stays.
    ScrollWindow(parent, 0, 5, &rc, nullptr);
    RECT again{};
    GetWindowRect(child, &again);
    EXPECT_TRUE(EqualRect(&rc, &again)) << "a part scrolled leaves the children be";
}

} // namespace
