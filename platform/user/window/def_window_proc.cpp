// def_window_proc.cpp: the default processing of every message a window procedure passes on.
#include "window/internal.h"
#include "window/own_frame.h"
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

// SC_MOVE: the mouse form (SC_MOVE + HTCAPTION, a press on the caption) hands the move to
// the desktop, which keeps the rest of the press, as the move loop of the original does;
// moving with the keyboard is not built.
void moveWithPointer(HWND hwnd, WPARAM command) {
    const Window* top = topLevelOf(hwnd);
    if ((command & 0x000F) != HTCAPTION) {
        system()->setRefusal("SC_MOVE: moving a window with the keyboard is not implemented");
        return;
    }
    if (!top || !drawsOwnFrame(*top)) {
        system()->setRefusal("SC_MOVE: the desktop moves the windows it draws the caption of");
        return;
    }
    system()->display().beginMove(top->native);
    system()->input().keys[VK_LBUTTON] &= static_cast<uint8_t>(~0x80);
}

LRESULT onSysCommand(HWND hwnd, WPARAM command) {
    const Window* w = windowOf(hwnd);
    system()->setRefusal(nullptr);
    switch (command & 0xFFF0) {
    case SC_CLOSE:
        if (w && (w->windowClass->style & CS_NOCLOSE)) return 0;
        SendMessage(hwnd, WM_CLOSE, 0, 0);
        return 0;
    case SC_MOVE: moveWithPointer(hwnd, command); return 0;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
    case SC_MOUSEMENU:
    case SC_KEYMENU:
        // Nothing opens and nothing pretends to.
        system()->setRefusal("the system menu is not implemented: this window system builds "
                             "no menus");
        return 0;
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

// Alt+Space opens the top-level window's system menu, as a click on its box does.
LRESULT onSysChar(HWND hwnd, WPARAM ch) {
    if (ch == ' ')
        if (const Window* top = topLevelOf(hwnd))
            SendMessage(top->handle, WM_SYSCOMMAND, SC_KEYMENU, ' ');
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

// A press on the caption moves the window, one on the system-menu box would open the menu.
LRESULT onNcButtonDown(HWND hwnd, WPARAM hit, LPARAM lParam) {
    switch (hit) {
    case HTVSCROLL:
        if (const ScrollBarTracker track = system()->scrollBarTracker())
            track(hwnd, MAKEPOINT(lParam));
        return 0;
    case HTCAPTION: SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam); return 0;
    case HTSYSMENU: SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, lParam); return 0;
    default: return 0;
    }
}

// A double click on the system-menu box closes the window, as Close in its menu. It is
// posted: the window must not be destroyed under its own window procedure. A double click on
// the scroll bar is two presses.
LRESULT onNcDoubleClick(HWND hwnd, WPARAM hit, LPARAM lParam) {
    if (hit == HTSYSMENU) {
        PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
        return 0;
    }
    if (hit == HTVSCROLL) return onNcButtonDown(hwnd, hit, lParam);
    return 0;
}

// The caption shows whether the window is active; where the window system draws it, it is
// drawn again at once.
LRESULT onNcActivate(HWND hwnd, bool active) {
    Window* w = windowOf(hwnd);
    if (!w) return TRUE;
    const bool changed = w->captionActive != active;
    w->captionActive = active;
    if (changed && drawsOwnFrame(*w)) paintNonClient(hwnd);
    return TRUE;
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
    case WM_NCACTIVATE: return onNcActivate(hwnd, wParam != 0);
    case WM_NCLBUTTONDOWN: return onNcButtonDown(hwnd, wParam, lParam);
    case WM_NCLBUTTONDBLCLK: return onNcDoubleClick(hwnd, wParam, lParam);
    case WM_PAINT: return onPaint(hwnd);
    case WM_ERASEBKGND: return defaultEraseBackground(hwnd, static_cast<HDC>(wParam));
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: return defaultText(hwnd, uMsg, wParam, lParam);
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND: return onSysCommand(hwnd, wParam);
    case WM_SYSKEYDOWN: return onSysKeyDown(hwnd, wParam, lParam);
    case WM_SYSCHAR: return onSysChar(hwnd, wParam);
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
