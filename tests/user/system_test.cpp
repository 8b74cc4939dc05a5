// system_test.cpp: system metrics, colours and their brushes, the beep, dialog base units.
#include <gtest/gtest.h>

#include "test_desktop.h"

// Checks the values a program asks of the system rather than of a window: metrics, colours with
// their shared brushes, beeps and dialog base units. Most tests build a TestDesktop first, which
// supplies the screen and the display that the calls report on. The last one builds none and
// expects the same kind of calls to fail quietly with 0 or FALSE.
TEST(SystemMetrics, TheWindows31VgaValuesAndTheScreenFromTheDisplay) {
    // The default desktop is 640 x 480, so another size shows that the screen metrics follow the
    // display.
    TestDesktop desk(SIZE{800, 600});
    struct Case {
        int16_t index;
        int16_t value;
    };
    const Case cases[] = {
        {SM_CXSCREEN, 800},   {SM_CYSCREEN, 600}, {SM_CXVSCROLL, 17},
        {SM_CYHSCROLL, 17},   {SM_CYVSCROLL, 17}, {SM_CXHSCROLL, 17},
        {SM_CYVTHUMB, 17},    {SM_CXHTHUMB, 17},  {SM_CYCAPTION, 20},
        {SM_CXBORDER, 1},     {SM_CYBORDER, 1},   {SM_CXDLGFRAME, 4},
        {SM_CYDLGFRAME, 4},   {SM_CXICON, 32},    {SM_CYICON, 32},
        {SM_CYMENU, 18},      {SM_CXSIZE, 18},    {SM_CYSIZE, 18},
        {SM_MOUSEPRESENT, 1}, {SM_SWAPBUTTON, 0}, {-1, 0},
        {SM_CMETRICS, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(GetSystemMetrics(c.index), c.value) << c.index;
}

TEST(SystemColors, TheTableAndBrushesThatOutliveDeleteObject) {
    TestDesktop desk;
    struct Case {
        int16_t index;
        COLORREF color;
    };
    const Case cases[] = {
        {COLOR_SCROLLBAR, RGB(192, 192, 192)},     {COLOR_ACTIVECAPTION, RGB(0, 0, 128)},
        {COLOR_WINDOW, RGB(255, 255, 255)},        {COLOR_WINDOWFRAME, RGB(0, 0, 0)},
        {COLOR_WINDOWTEXT, RGB(0, 0, 0)},          {COLOR_HIGHLIGHT, RGB(0, 0, 128)},
        {COLOR_BTNFACE, RGB(192, 192, 192)},       {COLOR_BTNSHADOW, RGB(128, 128, 128)},
        {COLOR_GRAYTEXT, RGB(128, 128, 128)},      {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
        {COLOR_INACTIVECAPTIONTEXT, RGB(0, 0, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(GetSysColor(c.index), c.color) << c.index;
    // An unknown index gives 0, which is also black, so the result alone cannot tell an error from
    // a black entry such as COLOR_WINDOWTEXT.
    EXPECT_EQ(GetSysColor(21), 0u);
    EXPECT_EQ(GetSysColor(-1), 0u);

    HBRUSH brush = GetSysColorBrush(COLOR_BTNSHADOW);
    ASSERT_NE(brush, 0);
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNSHADOW), brush) << "one brush per colour";
    DeleteObject(brush);
    HDC hdc = GetDC(0);
    // SelectObject returns the object it replaces, or 0 when it cannot select the new one, so a
    // result other than 0 means the brush still exists.
    EXPECT_NE(SelectObject(hdc, brush), 0) << "the system's brush survived DeleteObject";
    ReleaseDC(0, hdc);
    EXPECT_EQ(GetSysColorBrush(99), 0);
}

TEST(SystemMisc, BeepsReachTheDisplayAndBaseUnitsComeFromTheSystemFont) {
    TestDesktop desk;
    MessageBeep(0);
    MessageBeep(MB_ICONEXCLAMATION);
    EXPECT_EQ(desk.display().beeps(), 2);
    const LONG units = GetDialogBaseUnits();
    // Dialog units are quarters of this width and eighths of this height: 40 units across are 40 *
    // 8 / 4 = 80 pixels.
    EXPECT_EQ(LOWORD(units), 8);
    EXPECT_EQ(HIWORD(units), 16);
}

TEST(SystemMisc, WithoutAWindowSystemEveryCallFails) {
    // No TestDesktop exists in this scope, so the calls have no window system to ask.
    EXPECT_EQ(GetDesktopWindow(), 0);
    EXPECT_EQ(GetFocus(), 0);
    EXPECT_FALSE(PostMessage(0, WM_USER, 0, 0));
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 0);
    EXPECT_EQ(GetDC(0), 0);
}
