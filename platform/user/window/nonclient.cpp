// nonclient.cpp: the border and the scroll bar around a child's client area, and the frame
// and caption of a top-level window where the window system draws them (own_frame.h).
#include "user/window_scrollbar.h"
#include "window/internal.h"
#include "window/own_frame.h"
#include "wingdi.h"

namespace user {

LRESULT defaultHitTest(HWND hwnd, Point screen) {
    const Window* w = windowOf(hwnd);
    if (!w) return HTNOWHERE;
    const Rect window = windowRectOnScreen(*w);
    if (!window.contains(screen)) return HTNOWHERE;
    if (clientRectOnScreen(*w).contains(screen)) return HTCLIENT;
    const Rect bar = vscrollBarRect(*w).offset(window.left, window.top);
    if (bar.contains(screen)) return HTVSCROLL;
    if (drawsOwnFrame(*w))
        return ownFrameHitTest(*w, {screen.x - window.left, screen.y - window.top});
    return HTBORDER;
}

void paintNonClient(HWND hwnd) {
    const Window* w = windowOf(hwnd);
    if (!w || !isVisible(*w) || !hasNonClient(*w)) return;
    const HDC hdc = GetWindowDC(hwnd);
    if (!hdc) return;
    if (drawsOwnFrame(*w)) {
        paintOwnFrame(hdc, *w);
    } else if (drawsBorder(*w)) {
        const RECT frame{0, 0, clamp16(w->rect.width()), clamp16(w->rect.height())};
        FrameRect(hdc, &frame, GetSysColorBrush(COLOR_WINDOWFRAME));
    }
    ScrollBarLayout layout;
    if (windowScrollBarLayout(hwnd, layout)) paintScrollBar(hdc, layout, w->vscroll);
    ReleaseDC(hwnd, hdc);
}

void redrawScrollBar(HWND hwnd) {
    const Window* w = windowOf(hwnd);
    if (w && isVisible(*w) && !vscrollBarRect(*w).empty()) SendMessage(hwnd, WM_NCPAINT, 1, 0);
}

} // namespace user
