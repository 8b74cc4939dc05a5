// desktop_test.cpp: a window with child windows on the headless display, used as a user
// would: painted, clicked, typed into, and looked at.
#include <gtest/gtest.h>

#include <string>

#include "display/png_file.h"
#include "message_log.h"
#include "test_desktop.h"
#include "ui.h"

namespace {

// Builds a popup window with two text boxes, a list with a scroll bar and a frame, then drives it
// with clicks and typed text. One handler on the message log plays every window's part: it paints
// the boxes and the parent's swatch, moves the focus on a click and collects characters. It keeps
// its results in local variables, which the checks compare with the pixels on the display. Input
// is sent only after the handler is set and the first pump has run.
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A child that keeps a line of typed text and shows it, yellow while it has the focus.
struct TextBox {
    std::string text;
    bool focused = false;
};

LRESULT paintTextBox(HWND hwnd, const TextBox& box) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    // Yellow marks the focus, so a single background pixel tells the pixel checks which box has
    // it.
    HBRUSH brush = CreateSolidBrush(box.focused ? kYellow : RGB(255, 255, 255));
    FillRect(hdc, &rc, brush);
    DeleteObject(brush);
    // Without this the text would be drawn on its own background colour and leave a patch on the
    // yellow.
    SetBkMode(hdc, TRANSPARENT);
    TextOut(hdc, 2, 2, box.text.c_str(), static_cast<int16_t>(box.text.size()));
    EndPaint(hwnd, &ps);
    return 0;
}

} // namespace

TEST(Desktop, ADialogLikeWindowPaintsTakesClicksAndKeysAndShowsIt) {
    TestDesktop desk;
    Ui ui(desk);
    MessageLog log;
    HWND top = createLogWindow(log, WS_POPUP | WS_CAPTION | WS_VISIBLE, {120, 80, 420, 280}, 0, 0,
                               "Sample");
    HWND first = createLogWindow(log, WS_CHILD | WS_VISIBLE | WS_BORDER, {20, 20, 140, 44}, top, 1);
    HWND second =
        createLogWindow(log, WS_CHILD | WS_VISIBLE | WS_BORDER, {20, 60, 140, 84}, top, 2);
    HWND list = createLogWindow(log, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL,
                                {160, 20, 280, 180}, top, 3);
    // A swatch the parent paints itself; the static-like frame over it lets clicks through.
    HWND frame =
        createLogWindow(log, WS_CHILD | WS_VISIBLE | WS_BORDER, {20, 100, 140, 140}, top, 4);
    TextBox boxes[2];
    int swatchClicks = 0;
    // The handler is set after the windows are created, so it does not see their creation
    // messages. It holds the locals by reference.
    log.setHandler(
        [&](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            if (hwnd == frame) {
                // Like a frame static: transparent to the mouse, and it leaves its interior as
                // the parent painted it.
                if (msg == WM_NCHITTEST) return HTTRANSPARENT;
                // Claims the background is erased while drawing nothing, which keeps the parent's
                // blue inside the frame.
                if (msg == WM_ERASEBKGND) return 1;
                return std::nullopt;
            }
            if (hwnd == top && msg == WM_PAINT) {
                PAINTSTRUCT ps;
                HDC hdc = BeginPaint(hwnd, &ps);
                // One pixel inside the frame's rectangle {20, 100, 140, 140} on each side, which
                // leaves room for its border.
                const RECT swatch{21, 101, 139, 139};
                HBRUSH brush = CreateSolidBrush(kBlue);
                FillRect(hdc, &swatch, brush);
                DeleteObject(brush);
                EndPaint(hwnd, &ps);
                return 0;
            }
            if (hwnd == top && msg == WM_LBUTTONDOWN) {
                const RECT swatch{20, 100, 140, 140};
                // The point is in the parent's client coordinates: (30, 20) in the frame lies near
                // (51, 121) here, inside the swatch.
                if (PtInRect(&swatch, MAKEPOINT(lParam))) ++swatchClicks;
                return 0;
            }
            const int i = hwnd == first ? 0 : hwnd == second ? 1 : -1;
            if (i < 0) return std::nullopt;
            switch (msg) {
            case WM_PAINT: return paintTextBox(hwnd, boxes[i]);
            case WM_LBUTTONDOWN: SetFocus(hwnd); return 0;
            case WM_SETFOCUS:
            case WM_KILLFOCUS:
                boxes[i].focused = msg == WM_SETFOCUS;
                // No erase is needed, since paintTextBox fills the whole client area in the new
                // colour.
                InvalidateRect(hwnd, nullptr, FALSE);
                return 0;
            case WM_CHAR:
                boxes[i].text += static_cast<char>(wParam);
                InvalidateRect(hwnd, nullptr, TRUE);
                return 0;
            default: return std::nullopt;
            }
        });
    desk.pump();

    // The click must come before the typing: it is the handler's SetFocus that sends the
    // characters to this box.
    ui.click(first, {10, 10});
    ui.typeText("Hello");
    ui.click(second, {10, 10});
    ui.typeText("42.5%");
    // This click reaches the parent, whose handler does not call SetFocus, so the second box keeps
    // the focus for the checks below.
    ui.click(frame, {30, 20});
    SetScrollRange(list, SB_VERT, 0, 4, TRUE);
    SetScrollPos(list, SB_VERT, 2, TRUE);
    desk.pump();

    EXPECT_EQ(boxes[0].text, "Hello");
    EXPECT_EQ(boxes[1].text, "42.5%");
    EXPECT_EQ(GetFocus(), second);
    EXPECT_EQ(swatchClicks, 1) << "the click went through the frame to the window";
    // x = 100 lies to the right of the short text, so these two pixels show the background alone.
    EXPECT_EQ(desk.pixel(first, {100, 10}), RGB(255, 255, 255));
    EXPECT_EQ(desk.pixel(second, {100, 10}), kYellow);
    EXPECT_EQ(desk.pixel(frame, {30, 20}), kBlue);
    // Unlike the pixel checks above, this one looks at the window's outer corner, where the border
    // is drawn.
    EXPECT_EQ(desk.windowPixel(frame, {0, 0}), RGB(0, 0, 0));
    // Some text was drawn in black inside the first box.
    int inked = 0;
    // Scans 58 x 16 = 928 pixels. The checks ask only for more than 20 black ones, so the exact
    // shape of the glyphs does not matter.
    for (int16_t y = 2; y < 18; ++y)
        for (int16_t x = 2; x < 60; ++x) inked += desk.pixel(first, {x, y}) == RGB(0, 0, 0);
    EXPECT_GT(inked, 20);

    const std::string path = desk.screenshot(top, "desktop_dialog_like");
    ASSERT_FALSE(path.empty());
    gdi::Surface saved;
    ASSERT_TRUE(display::loadPng(path, saved));
    // The size of the whole window: 420 - 120 = 300 and 280 - 80 = 200.
    EXPECT_EQ(saved.width, 300);
    EXPECT_EQ(saved.height, 200);
}
