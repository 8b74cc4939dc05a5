// own_frame_test.cpp: the frame, caption and system-menu box the window system draws round a
// top-level window where the desktop draws none: where they lie, what a point on them is,
// how they look active and inactive, and what the mouse does on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gdi/system_font.h"
#include "message_log.h"
#include "test_desktop.h"
#include "ui.h"

namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
constexpr COLORREF kActive = RGB(0, 0, 128);
constexpr COLORREF kInactive = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(192, 192, 192);

// A desktop that draws no frames.
struct OwnFrameDesk {
    TestDesktop desk;
    Ui ui{desk};
    OwnFrameDesk() { desk.display().setDecoratesWindows(false); }
};

TEST(OwnFrame, TheStylesGiveTheFrameAndCaptionRoundTheClientArea) {
    struct Case {
        const char* name;
        DWORD style;
        DWORD exStyle;
        RECT insets; // left, top, right, bottom
    };
    const Case cases[] = {
        {"dialog frame and caption", kDialogStyle, WS_EX_DLGMODALFRAME, {4, 23, 4, 4}},
        {"caption and border", kDialogStyle, 0, {1, 20, 1, 1}},
        {"border alone", WS_POPUP | WS_BORDER | WS_VISIBLE, 0, {1, 1, 1, 1}},
        {"dialog frame alone", WS_POPUP | WS_DLGFRAME | WS_VISIBLE, 0, {4, 4, 4, 4}},
        {"nothing", WS_POPUP | WS_VISIBLE, 0, {0, 0, 0, 0}},
        {"an overlapped window has a caption", WS_OVERLAPPED | WS_VISIBLE, 0, {1, 20, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnFrameDesk own;
        MessageLog log;
        const RECT client{100, 80, 300, 180};
        RECT window = client;
        ASSERT_TRUE(AdjustWindowRectEx(&window, c.style, FALSE, c.exStyle));
        EXPECT_EQ(window.left, client.left - c.insets.left);
        EXPECT_EQ(window.top, client.top - c.insets.top);
        EXPECT_EQ(window.right, client.right + c.insets.right);
        EXPECT_EQ(window.bottom, client.bottom + c.insets.bottom);

        const HWND hwnd =
            CreateWindowEx(c.exStyle, registerLogWindowClass(), "Title", c.style, window.left,
                           window.top, static_cast<int16_t>(window.right - window.left),
                           static_cast<int16_t>(window.bottom - window.top), 0, 0, 0, nullptr);
        ASSERT_NE(hwnd, 0);
        RECT rc{};
        GetClientRect(hwnd, &rc);
        EXPECT_EQ(rc.right, client.right - client.left);
        EXPECT_EQ(rc.bottom, client.bottom - client.top);
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        EXPECT_EQ(origin.x, client.left);
        EXPECT_EQ(origin.y, client.top);
        // The native window is the whole window.
        EXPECT_TRUE(EqualRect(&own.desk.nativeWindow(hwnd)->frame, &window));
    }
    // Where the desktop frames the window, its frame lies outside the window's rectangle.
    TestDesktop decorated;
    RECT r{100, 80, 300, 180};
    AdjustWindowRectEx(&r, kDialogStyle, FALSE, WS_EX_DLGMODALFRAME);
    const RECT same{100, 80, 300, 180};
    EXPECT_TRUE(EqualRect(&r, &same));
}

TEST(OwnFrame, APointAnswersWhatPartOfTheFrameItIsOn) {
    OwnFrameDesk own;
    MessageLog log;
    const HWND hwnd = CreateWindowEx(WS_EX_DLGMODALFRAME, registerLogWindowClass(), "Title",
                                     kDialogStyle, 100, 100, 200, 120, 0, 0, 0, nullptr);
    struct Case {
        POINT inWindow;
        LRESULT hit;
    };
    const Case cases[] = {
        {{0, 0}, HTBORDER},     {{2, 60}, HTBORDER},    {{199, 60}, HTBORDER},
        {{100, 119}, HTBORDER}, {{4, 4}, HTSYSMENU},    {{21, 21}, HTSYSMENU},
        {{22, 10}, HTCAPTION},  {{100, 4}, HTCAPTION},  {{195, 21}, HTCAPTION},
        {{100, 22}, HTCAPTION}, {{100, 23}, HTCLIENT},  {{4, 115}, HTCLIENT},
        {{195, 23}, HTCLIENT},  {{200, 60}, HTNOWHERE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.inWindow.x) + "," + std::to_string(c.inWindow.y));
        EXPECT_EQ(
            SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(100 + c.inWindow.x, 100 + c.inWindow.y)),
            c.hit);
    }
}

// The caption of the active window is dark with white text, the others white with black text;
// a window that is activated or deactivated shows it at once, and a new title at once.
TEST(OwnFrame, TheCaptionShowsActivationAndTheTitle) {
    OwnFrameDesk own;
    MessageLog log;
    const HWND first = CreateWindowEx(WS_EX_DLGMODALFRAME, registerLogWindowClass(), "First",
                                      kDialogStyle, 20, 20, 200, 120, 0, 0, 0, nullptr);
    const HWND second = CreateWindowEx(WS_EX_DLGMODALFRAME, registerLogWindowClass(), "Second",
                                       kDialogStyle, 300, 20, 200, 120, 0, 0, 0, nullptr);
    own.desk.pump();
    // A point of the bar clear of the title, one of the frame's band, the box's grey.
    const POINT bar{30, 12};
    const POINT band{1, 60};
    const POINT box{5, 5};
    auto seen = [&](HWND hwnd, POINT p) { return own.desk.windowPixel(hwnd, p); };
    auto titleInk = [&](HWND hwnd, COLORREF ink) {
        int count = 0;
        for (int16_t y = 4; y < 22; ++y)
            for (int16_t x = 23; x < 196; ++x) count += seen(hwnd, {x, y}) == ink ? 1 : 0;
        return count;
    };
    ASSERT_EQ(GetActiveWindow(), second);
    EXPECT_EQ(seen(second, bar), kActive);
    EXPECT_EQ(seen(second, band), kActive);
    EXPECT_GT(titleInk(second, kInactive), 0) << "white text on the active caption";
    EXPECT_EQ(seen(first, bar), kInactive);
    EXPECT_EQ(seen(first, band), kInactive);
    EXPECT_GT(titleInk(first, kBlack), 0) << "black text on the inactive caption";
    EXPECT_EQ(seen(first, box), kGrey);

    own.ui.click(first);
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(seen(first, bar), kActive);
    EXPECT_EQ(seen(second, bar), kInactive);

    const int before = titleInk(first, kInactive);
    SetWindowText(first, "First, with a longer title");
    own.desk.pump();
    EXPECT_GT(titleInk(first, kInactive), before) << "the new title shows";
}

// The mouse on the caption and the box: a press on the bar hands the move to the desktop, a
// single click on the box is refused, a double click on it closes the window, whether or not
// its class asks for double clicks.
TEST(OwnFrame, TheMouseMovesFromTheCaptionAndClosesFromTheBox) {
    OwnFrameDesk own;
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "QvNoDoubleClicks";
    ASSERT_NE(RegisterClass(&wc), 0);
    const HWND hwnd = CreateWindowEx(WS_EX_DLGMODALFRAME, "QvNoDoubleClicks", "Title", kDialogStyle,
                                     20, 20, 200, 120, 0, 0, 0, nullptr);
    own.desk.pump();
    POINT caption{};
    POINT box{};
    ASSERT_TRUE(Ui::nonClientPoint(hwnd, HTCAPTION, caption));
    ASSERT_TRUE(Ui::nonClientPoint(hwnd, HTSYSMENU, box));

    own.ui.press(hwnd, caption);
    own.ui.move(hwnd, {static_cast<int16_t>(caption.x + 30), caption.y});
    own.ui.release();
    EXPECT_EQ(own.desk.display().moveRequests(),
              std::vector<display::NativeWindowId>{own.desk.system().nativeWindowOf(hwnd)});

    own.desk.advance(1000); // no double click with the press before
    own.ui.click(hwnd, box);
    ASSERT_TRUE(IsWindow(hwnd));
    ASSERT_NE(own.desk.system().refusal(), nullptr);
    EXPECT_NE(std::string(own.desk.system().refusal()).find("system menu"), std::string::npos);

    own.desk.advance(1000);
    own.ui.doubleClick(hwnd, box);
    EXPECT_FALSE(IsWindow(hwnd));
}

// A message box is at least as wide as its caption needs to show its whole title.
TEST(OwnFrame, AMessageBoxIsAsWideAsItsWholeTitle) {
    constexpr LPCSTR kTitle = "A CAPTION MUCH WIDER THAN ITS MESSAGE";
    OwnFrameDesk own;
    own.ui.setAutoPump(false);
    HWND box = 0;
    int inkLeft = 0;
    int inkRight = 0;
    RECT window{};
    IdleScript script(own.desk);
    script.waitFor([&] {
        box = FindWindow(WC_DIALOG, kTitle);
        return box != 0;
    });
    script.then([&] {
        GetWindowRect(box, &window);
        inkLeft = window.right;
        for (int16_t y = 4; y < 22; ++y)
            for (int16_t x = 23; x < window.right - window.left - 4; ++x)
                if (own.desk.windowPixel(box, {x, y}) == RGB(255, 255, 255)) {
                    inkLeft = std::min<int>(inkLeft, x);
                    inkRight = std::max<int>(inkRight, x + 1);
                }
        own.ui.pressKey(VK_RETURN);
    });
    EXPECT_EQ(MessageBox(0, "Hi", kTitle, MB_OK), IDOK);
    const int width = window.right - window.left;
    const int titleWidth = gdi::SystemFont::instance().textWidth(kTitle);
    // Frame 4 and box 18 + 1 on the left, the title's margins of 8 either side of it.
    EXPECT_GE(width, 4 + 19 + 8 + titleWidth + 8 + 4);
    EXPECT_GE(inkLeft, 4 + 19 + 8 - 1) << "the title starts clear of the box";
    EXPECT_LE(inkRight, width - 4 - 8 + 1) << "and ends clear of the frame";
    EXPECT_GE(inkRight - inkLeft, titleWidth - 4) << "the whole title shows";
}

// Where the window system draws the frame it draws no sizing frame and no minimise or
// maximise box: a window asking for one is refused; where the desktop frames, it is made.
TEST(OwnFrame, StylesOfAFrameItDoesNotDrawAreRefused) {
    const DWORD styles[] = {WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX};
    for (DWORD extra : styles) {
        SCOPED_TRACE(extra);
        for (bool decorates : {false, true}) {
            TestDesktop desk;
            desk.display().setDecoratesWindows(decorates);
            MessageLog log;
            const HWND hwnd = createLogWindow(log, kDialogStyle | extra, {0, 0, 100, 60});
            EXPECT_EQ(hwnd != 0, decorates);
            EXPECT_EQ(desk.system().refusal() != nullptr, !decorates);
        }
    }
}

} // namespace
