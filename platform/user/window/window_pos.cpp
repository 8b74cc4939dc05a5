// window_pos.cpp: moving, sizing and restacking windows.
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
    const bool moved = old.left != rect.left || old.top != rect.top;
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
    sendSizeAndMove(hwnd, sized, moved);
}

bool restack(Window& w, HWND after) {
    Window* parent = windowOf(w.parent);
    if (!parent) return false;
    std::vector<HWND>& z = parent->children;
    if (after != HWND_TOP && after != HWND_BOTTOM && after != HWND_TOPMOST &&
        after != HWND_NOTOPMOST &&
        (after == w.handle || std::find(z.begin(), z.end(), after) == z.end()))
        return false;
    std::erase(z, w.handle);
    if (after == HWND_BOTTOM) {
        z.push_back(w.handle);
    } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
        // FIXME: no topmost band; HWND_TOPMOST places the window on top like HWND_TOP.
        z.insert(z.begin(), w.handle);
    } else {
        z.insert(std::find(z.begin(), z.end(), after) + 1, w.handle);
    }
    return true;
}

} // namespace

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
    placeWindow(hwnd, {x, y, x + std::max<int>(0, nWidth), y + std::max<int>(0, nHeight)},
                fRepaint != 0);
    return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND hwndInsertAfter, int16_t x, int16_t y, int16_t cx, int16_t cy,
                  UINT fuFlags) {
    Window* w = windowOf(hwnd);
    if (!w || hwnd == GetDesktopWindow()) return FALSE;
    const bool redraw = (fuFlags & SWP_NOREDRAW) == 0;
    const bool top = isTopLevel(*w);
    if (!(fuFlags & SWP_NOZORDER)) {
        if (!restack(*w, hwndInsertAfter)) return FALSE;
        // A child that came forward shows whatever of it the siblings covered.
        if (!top && redraw && isVisible(*w)) invalidateTree(hwnd, true);
    }
    Rect r = w->rect;
    if (!(fuFlags & SWP_NOMOVE)) r = r.offset(x - r.left, y - r.top);
    if (!(fuFlags & SWP_NOSIZE)) {
        r.right = r.left + std::max<int>(0, cx);
        r.bottom = r.top + std::max<int>(0, cy);
    }
    placeWindow(hwnd, r, redraw);
    w = windowOf(hwnd);
    if (!w) return TRUE;
    if ((fuFlags & SWP_FRAMECHANGED) && redraw && isVisible(*w)) invalidateTree(hwnd, true);
    if (fuFlags & SWP_SHOWWINDOW) {
        setVisible(hwnd, true, false);
    } else if (fuFlags & SWP_HIDEWINDOW) {
        setVisible(hwnd, false, false);
        if (top && system()->input().active == hwnd) activateOtherThan(hwnd);
        return TRUE;
    }
    w = windowOf(hwnd);
    if (w && top && !(fuFlags & SWP_NOACTIVATE) && isVisible(*w) && isEnabled(*w))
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
