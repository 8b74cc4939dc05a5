// update_region.cpp: what needs repainting, and which window paints next.
//
// A window keeps its update region as one bounding rectangle in client coordinates and one
// erase flag. The rectangle may reach into the non-client area (a parent painted over the
// child's border); BeginPaint then repaints the non-client area too.
#include "window/internal.h"

namespace user {
namespace {

// The whole window in its own client coordinates: the client area and what lies around it.
Rect windowBoundsInClient(const Window& w) {
    const Rect client = clientRectInWindow(w);
    return Rect{0, 0, w.rect.width(), w.rect.height()}.offset(-client.left, -client.top);
}

Rect clientBounds(const Window& w) {
    const Rect client = clientRectInWindow(w);
    return {0, 0, client.width(), client.height()};
}

// Where a rectangle of the parent's client area lies in a child's client coordinates.
Rect parentToChildClient(const Window& child, const Rect& r) {
    const Rect client = clientRectInWindow(child);
    return r.offset(-child.rect.left - client.left, -child.rect.top - client.top);
}

HWND firstNeedingPaint(const Window& w) {
    if ((w.style & WS_VISIBLE) == 0) return 0;
    if (!w.update.empty()) return w.handle;
    for (HWND child : w.children)
        if (const Window* c = windowOf(child))
            if (const HWND found = firstNeedingPaint(*c)) return found;
    return 0;
}

void invalidateAllTopLevel(bool erase) {
    const Window* desktop = windowOf(GetDesktopWindow());
    for (HWND top : desktop->children)
        if (const Window* w = windowOf(top)) invalidateArea(top, clientBounds(*w), erase);
}

} // namespace

void invalidateArea(HWND hwnd, const Rect& area, bool erase) {
    Window* w = windowOf(hwnd);
    if (!w || hwnd == GetDesktopWindow()) return;
    const Rect cut = intersect(area, windowBoundsInClient(*w));
    if (cut.empty()) return;
    const Rect inClient = intersect(cut, clientBounds(*w));
    if (w->style & WS_CLIPCHILDREN) {
        // The children are not part of the window's visible region: an area wholly under
        // one of them is nothing to repaint.
        for (HWND child : w->children) {
            const Window* c = windowOf(child);
            if (c && (c->style & WS_VISIBLE) && inClient == cut && c->rect.covers(cut)) return;
        }
        w->update = unite(w->update, cut);
        if (erase) w->erase = true;
        return;
    }
    w->update = unite(w->update, cut);
    if (erase) w->erase = true;
    // The parent may paint over its children: those under the area repaint after it.
    for (HWND child : w->children) {
        const Window* c = windowOf(child);
        if (!c || (c->style & WS_VISIBLE) == 0) continue;
        const Rect under = intersect(inClient, c->rect);
        if (!under.empty()) invalidateArea(child, parentToChildClient(*c, under), erase);
    }
}

void invalidateTree(HWND hwnd, bool erase) {
    Window* w = windowOf(hwnd);
    if (!w || hwnd == GetDesktopWindow()) return;
    w->update = windowBoundsInClient(*w);
    if (erase) w->erase = true;
    for (HWND child : w->children) {
        const Window* c = windowOf(child);
        if (c && (c->style & WS_VISIBLE)) invalidateTree(child, erase);
    }
}

void invalidateUncovered(HWND parent, const Rect& rect) {
    invalidateArea(parent, rect, true);
}

HWND windowNeedingPaint(HWND filter) {
    if (filter) {
        const Window* w = windowOf(filter);
        return (w && isVisible(*w) && !w->update.empty()) ? filter : 0;
    }
    const Window* desktop = windowOf(GetDesktopWindow());
    for (HWND top : desktop->children) {
        const Window* w = windowOf(top);
        if (!w || (w->style & WS_MINIMIZE)) continue;
        if (const HWND found = firstNeedingPaint(*w)) return found;
    }
    return 0;
}

} // namespace user

using namespace user;

BOOL InvalidateRect(HWND hwnd, const RECT* lprc, BOOL fErase) {
    if (!system()) return FALSE;
    if (hwnd == 0 || hwnd == GetDesktopWindow()) {
        // The whole screen: every top-level window repaints.
        invalidateAllTopLevel(fErase != 0);
        return TRUE;
    }
    const Window* w = windowOf(hwnd);
    if (!w) return FALSE;
    const Rect client = clientBounds(*w);
    const Rect area = lprc ? intersect(fromRECT(*lprc), client) : client;
    invalidateArea(hwnd, area, fErase != 0);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* lprc) {
    Window* w = windowOf(hwnd);
    if (!w) return FALSE;
    w->update = lprc ? subtract(w->update, fromRECT(*lprc)) : Rect{};
    if (w->update.empty()) w->erase = false;
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT lprc, BOOL fErase) {
    Window* w = windowOf(hwnd);
    if (!w) return FALSE;
    const Rect r = intersect(w->update, clientBounds(*w));
    if (lprc) *lprc = toRECT(r);
    if (r.empty()) return FALSE;
    if (fErase && w->erase && isVisible(*w)) {
        const HDC hdc = makeDC(hwnd, false);
        if (hdc) {
            const LRESULT erased = SendMessage(hwnd, WM_ERASEBKGND, hdc, 0);
            releaseDC(hdc);
            if (Window* again = windowOf(hwnd); again && erased) again->erase = false;
        }
    }
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
    const Window* w = windowOf(hwnd);
    if (!w) return FALSE;
    if (isVisible(*w) && !w->update.empty()) SendMessage(hwnd, WM_PAINT, 0, 0);
    w = windowOf(hwnd);
    if (!w) return TRUE;
    const std::vector<HWND> children = w->children;
    for (HWND child : children) UpdateWindow(child);
    return TRUE;
}
