// def_window_proc.cpp: the default processing of every message a window procedure passes on.
#include "window/internal.h"
#include "wingdi.h"

namespace user {
namespace {

// Alt is held: bit 29 of a key message's lParam.
constexpr LPARAM kAltDown = LPARAM{1} << 29;

LRESULT onPaint(HWND hwnd) {
    // Validating is the least a window must do, or it would get WM_PAINT forever.
    PAINTSTRUCT ps;
    if (BeginPaint(hwnd, &ps)) EndPaint(hwnd, &ps);
    return 0;
}

LRESULT onSysCommand(HWND hwnd, WPARAM command) {
    const Window* w = windowOf(hwnd);
    switch (command & 0xFFF0) {
    case SC_CLOSE:
        if (w && (w->windowClass->style & CS_NOCLOSE)) return 0;
        SendMessage(hwnd, WM_CLOSE, 0, 0);
        return 0;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
    default: return 0;
    }
}

LRESULT onSysKeyDown(HWND hwnd, WPARAM vk, LPARAM lParam) {
    // Alt+F4 closes the top-level window, as Close in its system menu. It is posted: the
    // control that got the key must not be destroyed under its own window procedure.
    if (vk == VK_F4 && (lParam & kAltDown))
        if (const Window* top = topLevelOf(hwnd))
            PostMessage(top->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
    return 0;
}

LRESULT onMouseActivate(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    // A child lets its parent decide first.
    const Window* w = windowOf(hwnd);
    if (w && w->isChild()) {
        const LRESULT answer = SendMessage(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
        if (answer) return answer;
    }
    return MA_ACTIVATE;
}

LRESULT onCtlColor(HDC hdc, WORD type) {
    if (type == CTLCOLOR_SCROLLBAR) return GetSysColorBrush(COLOR_SCROLLBAR);
    // The 3.x look: black text on the window colour for every other control.
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
    return GetSysColorBrush(COLOR_WINDOW);
}

LRESULT onSetRedraw(HWND hwnd, bool redraw) {
    // Drawing is switched off by taking the visible bit away, without hiding anything; the
    // caller invalidates when it switches drawing back on.
    Window* w = windowOf(hwnd);
    if (!w) return 0;
    if (redraw) {
        w->style |= WS_VISIBLE;
    } else {
        w->style &= ~WS_VISIBLE;
    }
    return 0;
}

LRESULT onNcButtonDown(HWND hwnd, WPARAM hit, LPARAM lParam) {
    if (hit == HTVSCROLL)
        if (const ScrollBarTracker track = system()->scrollBarTracker())
            track(hwnd, MAKEPOINT(lParam));
    return 0;
}

} // namespace

HBRUSH resolveBrush(HBRUSH brushOrColor) {
    if (brushOrColor >= 1 && brushOrColor <= COLOR_BTNHIGHLIGHT + 1)
        return GetSysColorBrush(static_cast<int16_t>(brushOrColor - 1));
    return brushOrColor;
}

LRESULT defaultEraseBackground(HWND hwnd, HDC hdc) {
    const Window* w = windowOf(hwnd);
    if (!w) return 0;
    const HBRUSH brush = resolveBrush(w->windowClass->background);
    if (!brush) return 0;
    RECT rc;
    GetClientRect(hwnd, &rc);
    return FillRect(hdc, &rc, brush) ? 1 : 0;
}

} // namespace user

using namespace user;

LRESULT DefWindowProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (!windowOf(hwnd)) return 0;
    switch (uMsg) {
    case WM_NCCREATE: return TRUE;
    case WM_NCHITTEST: return defaultHitTest(hwnd, unpackPoint(lParam));
    case WM_NCPAINT: paintNonClient(hwnd); return 0;
    case WM_NCCALCSIZE: return defaultNcCalcSize(hwnd, wParam, lParam);
    case WM_WINDOWPOSCHANGED: return defaultWindowPosChanged(hwnd, lParam);
    case WM_NCACTIVATE: return TRUE;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: return onNcButtonDown(hwnd, wParam, lParam);
    case WM_PAINT: return onPaint(hwnd);
    case WM_ERASEBKGND: return defaultEraseBackground(hwnd, static_cast<HDC>(wParam));
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: return defaultText(hwnd, uMsg, wParam, lParam);
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND: return onSysCommand(hwnd, wParam);
    case WM_SYSKEYDOWN: return onSysKeyDown(hwnd, wParam, lParam);
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !IsIconic(hwnd)) SetFocus(hwnd);
        return 0;
    case WM_MOUSEACTIVATE: return onMouseActivate(hwnd, wParam, lParam);
    case WM_CANCELMODE:
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    case WM_SETREDRAW: return onSetRedraw(hwnd, wParam != 0);
    case WM_CTLCOLOR: return onCtlColor(static_cast<HDC>(wParam), HIWORD(lParam));
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN: return TRUE;
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM: return -1; // the list box does its default action
    default: return 0;
    }
}
