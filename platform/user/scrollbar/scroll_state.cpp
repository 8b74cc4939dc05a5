// scroll_state.cpp: the range, position and enabled arrows of a window's vertical bar.
//
// The scrollbar/ folder holds the vertical scroll bar that a window draws in its
// non-client area: its state (here), where its parts lie (scrollbar_layout.cpp) and its look
// (scrollbar_paint.cpp). Its mouse tracking lives with the controls (window_scrollbar.cpp).
//
// As in Windows, an empty range (min == max) hides a window's scroll bar and a non-empty one
// shows it again; a bar that must stay visible while there is nothing to scroll keeps a
// range and has both arrows disabled (EnableScrollBar ESB_DISABLE_BOTH). Only the vertical
// bar of a window exists here: SB_HORZ and SB_CTL are refused.
#include <algorithm>

#include "window/internal.h"

namespace user {
namespace {

Window* barOwner(HWND hwnd, int16_t bar) {
    if (bar != SB_VERT && bar != SB_BOTH) return nullptr;
    Window* w = windowOf(hwnd);
    return (w && hwnd != GetDesktopWindow()) ? w : nullptr;
}

int clampToRange(const ScrollBarState& s, int pos) {
    return std::clamp(pos, std::min(s.min, s.max), std::max(s.min, s.max));
}

} // namespace

void applyScrollBarVisibility(HWND hwnd, bool show) {
    Window* w = windowOf(hwnd);
    if (!w || ((w->style & WS_VSCROLL) != 0) == show) return;
    if (show) {
        w->style |= WS_VSCROLL;
    } else {
        w->style &= ~WS_VSCROLL;
    }
    // A window that answers WM_NCCALCSIZE itself is asked again, as for any change of frame.
    if (w->clientAnswered) {
        SetWindowPos(hwnd, 0, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                         SWP_NOREDRAW);
        if (!windowOf(hwnd)) return;
    }
    // The client area changed size: everything inside the window repaints.
    invalidateTree(hwnd, true);
    sendSizeAndMove(hwnd, true, false);
}

} // namespace user

using namespace user;

BOOL SetScrollRange(HWND hwnd, int16_t fnBar, int16_t nMin, int16_t nMax, BOOL fRedraw) {
    Window* w = barOwner(hwnd, fnBar);
    if (!w || fnBar != SB_VERT || nMax - nMin > 32767 || nMin - nMax > 32767) return FALSE;
    ScrollBarState& s = w->vscroll;
    s.min = nMin;
    s.max = nMax;
    s.pos = clampToRange(s, s.pos);
    const bool show = nMin != nMax;
    if (((w->style & WS_VSCROLL) != 0) != show) {
        applyScrollBarVisibility(hwnd, show);
    } else if (fRedraw) {
        redrawScrollBar(hwnd);
    }
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int16_t fnBar, LPINT lpnMinPos, LPINT lpnMaxPos) {
    const Window* w = barOwner(hwnd, fnBar);
    if (!w || fnBar != SB_VERT || !lpnMinPos || !lpnMaxPos) return FALSE;
    // A window without its bar has no range.
    const bool shown = (w->style & WS_VSCROLL) != 0;
    *lpnMinPos = shown ? static_cast<int16_t>(w->vscroll.min) : 0;
    *lpnMaxPos = shown ? static_cast<int16_t>(w->vscroll.max) : 0;
    return TRUE;
}

int16_t SetScrollPos(HWND hwnd, int16_t fnBar, int16_t nPos, BOOL fRedraw) {
    Window* w = barOwner(hwnd, fnBar);
    if (!w || fnBar != SB_VERT) return 0;
    ScrollBarState& s = w->vscroll;
    const int old = s.pos;
    s.pos = clampToRange(s, nPos);
    if (fRedraw && s.pos != old) redrawScrollBar(hwnd);
    return static_cast<int16_t>(old);
}

int16_t GetScrollPos(HWND hwnd, int16_t fnBar) {
    const Window* w = barOwner(hwnd, fnBar);
    if (!w || fnBar != SB_VERT || !(w->style & WS_VSCROLL)) return 0;
    return static_cast<int16_t>(w->vscroll.pos);
}

BOOL ShowScrollBar(HWND hwnd, int16_t fnBar, BOOL fShow) {
    if (!barOwner(hwnd, fnBar)) return FALSE;
    applyScrollBarVisibility(hwnd, fShow != 0);
    return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, int16_t fnSBFlags, UINT fuArrowFlags) {
    Window* w = barOwner(hwnd, fnSBFlags);
    if (!w || fuArrowFlags > ESB_DISABLE_BOTH) return FALSE;
    ScrollBarState& s = w->vscroll;
    if (s.disabledArrows == fuArrowFlags) return FALSE; // already so
    s.disabledArrows = fuArrowFlags;
    redrawScrollBar(hwnd);
    return TRUE;
}
