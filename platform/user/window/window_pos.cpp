// window_pos.cpp: moving, sizing and restacking windows.
//
// A change of place goes in the documented order: WM_WINDOWPOSCHANGING, whose record the
// window may change; WM_NCCALCSIZE when the size changes; the change itself; then
// WM_WINDOWPOSCHANGED, from which DefWindowProc sends WM_SIZE and WM_MOVE for what changed.
// MoveWindow is SetWindowPos without restacking or activation.
#include <algorithm>
#include <new>

#include "window/internal.h"

namespace user {
namespace {

// Moves w to rect (its parent's client coordinates). With repaint, a child repaints where
// it now is, and its parent where it was; a top-level window whose size changed repaints
// anyway, since its framebuffer starts afresh.
void placeWindow(HWND hwnd, const Rect& rect, bool repaint) {
    Window* w = windowOf(hwnd);
    if (!w || w->rect == rect) return;
    const Rect old = w->rect;
    w->rect = rect;
    const bool sized = old.width() != rect.width() || old.height() != rect.height();
    if (isTopLevel(*w)) {
        system()->display().moveWindow(w->native, toRECT(rect));
        if (sized) {
            resizeFramebuffer(*w);
            invalidateTree(hwnd, true);
        }
    } else if (repaint && isVisible(*w)) {
        invalidateTree(hwnd, true);
        try {
            gdi::Region uncovered(toIntRect(old));
            uncovered.subtract(toIntRect(rect));
            invalidateUncovered(w->parent, uncovered);
        } catch (const std::bad_alloc&) {
            invalidateUncovered(w->parent, old);
        }
    }
}

// The client area a window's styles give it with the window rectangle r (parent
// coordinates): the border and the bar take the same room at any size.
RECT clientFor(const Window& w, RECT r) {
    const Rect client = styleClientRect(w);
    const int right = w.rect.width() - client.right;
    const int bottom = w.rect.height() - client.bottom;
    return toRECT({r.left + client.left, r.top + client.top, std::max<int>(r.left, r.right - right),
                   std::max<int>(r.top, r.bottom - bottom)});
}

// The window procedure's answer to WM_NCCALCSIZE, the client area for the window
// rectangle r (both in the parent's client coordinates), becomes the window's client area.
// An answer the styles would give anyway leaves the styles to tell it, so that a scroll
// bar shown or hidden later moves the client edge as before.
void keepClientAnswer(HWND hwnd, const Rect& r, const RECT& answer) {
    Window* w = windowOf(hwnd);
    if (!w) return;
    const RECT byStyle = clientFor(*w, toRECT(r));
    if (EqualRect(&answer, &byStyle)) {
        w->clientAnswered = false;
        return;
    }
    const Rect a = fromRECT(answer);
    w->answeredClient = a.offset(-r.left, -r.top);
    w->clientAnswered = true;
}

// The rectangles go as NCCALCSIZE_PARAMS: rgrc[0] the new window rectangle, rgrc[1] the
// old one, rgrc[2] the old client area; the answer comes back in rgrc[0].
void sendNcCalcSize(HWND hwnd, const Rect& old, const Rect& now, WINDOWPOS& pos) {
    const Window* w = windowOf(hwnd);
    if (!w) return;
    NCCALCSIZE_PARAMS params{};
    params.rgrc[0] = toRECT(now);
    params.rgrc[1] = toRECT(old);
    const Rect oldClient = clientRectInWindow(*w);
    params.rgrc[2] = toRECT(oldClient.offset(old.left, old.top));
    params.lppos = &pos;
    SendMessage(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    keepClientAnswer(hwnd, now, params.rgrc[0]);
}

bool restack(Window& w, HWND after) {
    Window* parent = windowOf(w.parent);
    if (!parent) return false;
    std::vector<HWND>& z = parent->children;
    // There is no topmost band: HWND_TOPMOST and HWND_NOTOPMOST, no siblings, are refused
    // here too when the window procedure put them in the record.
    if (after != HWND_TOP && after != HWND_BOTTOM &&
        (after == w.handle || std::find(z.begin(), z.end(), after) == z.end()))
        return false;
    std::erase(z, w.handle);
    if (after == HWND_BOTTOM) {
        z.push_back(w.handle);
    } else if (after == HWND_TOP) {
        z.insert(z.begin(), w.handle);
    } else {
        z.insert(std::find(z.begin(), z.end(), after) + 1, w.handle);
    }
    return true;
}

} // namespace

static_assert(sizeof(WINDOWPOS) == 14, "WINDOWPOS keeps its 16-bit layout");

void askClientArea(HWND hwnd) {
    const Window* w = windowOf(hwnd);
    if (!w) return;
    const Rect r = w->rect;
    RECT answer = toRECT(r);
    SendMessage(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&answer));
    keepClientAnswer(hwnd, r, answer);
}

LRESULT defaultNcCalcSize(HWND hwnd, WPARAM calcValid, LPARAM lParam) {
    const Window* w = windowOf(hwnd);
    if (!w || !lParam) return 0;
    // With wParam FALSE the record is one RECT, the window rectangle to turn into a client one.
    RECT* r = calcValid ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc
                        : reinterpret_cast<RECT*>(lParam);
    *r = clientFor(*w, *r);
    return 0;
}

LRESULT defaultWindowPosChanged(HWND hwnd, LPARAM lParam) {
    const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
    if (!pos) return 0;
    sendSizeAndMove(hwnd, (pos->flags & SWP_NOSIZE) == 0, (pos->flags & SWP_NOMOVE) == 0);
    return 0;
}

void sendSizeAndMove(HWND hwnd, bool sized, bool moved) {
    const Window* w = windowOf(hwnd);
    if (!w) return;
    const Rect client = clientRectInWindow(*w);
    if (sized) {
        const WPARAM kind = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : SIZE_RESTORED;
        SendMessage(hwnd, WM_SIZE, kind,
                    MAKELPARAM(static_cast<WORD>(clamp16(client.width())),
                               static_cast<WORD>(clamp16(client.height()))));
        w = windowOf(hwnd);
        if (!w) return;
    }
    if (moved) {
        // The client origin: on the screen for a top-level window, in the parent's client
        // area for a child.
        const Point p{w->rect.left + client.left, w->rect.top + client.top};
        SendMessage(hwnd, WM_MOVE, 0, packPoint(p));
    }
}

} // namespace user

using namespace user;

BOOL MoveWindow(HWND hwnd, int16_t x, int16_t y, int16_t nWidth, int16_t nHeight, BOOL fRepaint) {
    const Window* w = windowOf(hwnd);
    if (!w || hwnd == GetDesktopWindow()) return FALSE;
    return SetWindowPos(hwnd, 0, x, y, nWidth, nHeight,
                        SWP_NOZORDER | SWP_NOACTIVATE | (fRepaint ? 0 : SWP_NOREDRAW));
}

BOOL SetWindowPos(HWND hwnd, HWND hwndInsertAfter, int16_t x, int16_t y, int16_t cx, int16_t cy,
                  UINT fuFlags) {
    Window* w = windowOf(hwnd);
    if (!w || hwnd == GetDesktopWindow()) return FALSE;
    if (!(fuFlags & SWP_NOZORDER) &&
        (hwndInsertAfter == HWND_TOPMOST || hwndInsertAfter == HWND_NOTOPMOST))
        return FALSE;
    // The record tells the whole place the window is to have; the window may change it.
    WINDOWPOS pos{hwnd, hwndInsertAfter, x, y, cx, cy, fuFlags};
    if (fuFlags & SWP_NOMOVE) {
        pos.x = clamp16(w->rect.left);
        pos.y = clamp16(w->rect.top);
    }
    if (fuFlags & SWP_NOSIZE) {
        pos.cx = clamp16(w->rect.width());
        pos.cy = clamp16(w->rect.height());
    }
    SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    w = windowOf(hwnd);
    if (!w) return FALSE;
    const UINT flags = pos.flags;
    const bool redraw = (flags & SWP_NOREDRAW) == 0;
    const bool top = isTopLevel(*w);
    if (!(flags & SWP_NOZORDER)) {
        if (!restack(*w, pos.hwndInsertAfter)) return FALSE;
        // A child that came forward shows whatever of it the siblings covered.
        if (!top && redraw && isVisible(*w)) invalidateTree(hwnd, true);
    }
    const Rect old = w->rect;
    Rect r = old;
    if (!(flags & SWP_NOMOVE)) r = r.offset(pos.x - r.left, pos.y - r.top);
    if (!(flags & SWP_NOSIZE)) {
        r.right = r.left + std::max<int>(0, pos.cx);
        r.bottom = r.top + std::max<int>(0, pos.cy);
    }
    const bool sized = r.width() != old.width() || r.height() != old.height();
    const bool moved = r.left != old.left || r.top != old.top;
    if (sized || (flags & SWP_FRAMECHANGED)) {
        sendNcCalcSize(hwnd, old, r, pos);
        if (!windowOf(hwnd)) return FALSE;
    }
    placeWindow(hwnd, r, redraw);
    w = windowOf(hwnd);
    if (!w) return TRUE;
    if ((flags & SWP_FRAMECHANGED) && redraw && isVisible(*w)) invalidateTree(hwnd, true);
    if (flags & SWP_SHOWWINDOW) {
        setVisible(hwnd, true, false);
    } else if (flags & SWP_HIDEWINDOW) {
        setVisible(hwnd, false, false);
    }
    // What did not change is said so: DefWindowProc sends WM_SIZE and WM_MOVE for the rest.
    WINDOWPOS done{hwnd,
                   pos.hwndInsertAfter,
                   clamp16(r.left),
                   clamp16(r.top),
                   clamp16(r.width()),
                   clamp16(r.height()),
                   static_cast<UINT>(flags | (sized ? 0 : SWP_NOSIZE) | (moved ? 0 : SWP_NOMOVE))};
    SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
    w = windowOf(hwnd);
    if (!w) return TRUE;
    if (flags & SWP_HIDEWINDOW) {
        if (top && system()->input().active == hwnd) activateOtherThan(hwnd);
        return TRUE;
    }
    if (top && !(flags & SWP_NOACTIVATE) && isVisible(*w) && isEnabled(*w))
        activate(hwnd, WA_ACTIVE, true);
    return TRUE;
}

BOOL BringWindowToTop(HWND hwnd) {
    Window* w = windowOf(hwnd);
    if (!w || hwnd == GetDesktopWindow()) return FALSE;
    if (isTopLevel(*w)) {
        activate(hwnd, WA_ACTIVE, true);
        return TRUE;
    }
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}
